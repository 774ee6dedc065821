// The records of events: start and end of supervision, link loss and recovery, alarm changes.

#include "main/AlarmLog.h"
#include "main/AlarmLogMasks.h"
#include "res/StringTable.h"

CTimeOfDay CAlarmLog::ClockTime() const { return m_clockTime ? m_clockTime() : CTimeOfDay{}; }

std::string CAlarmLog::FormatClockDate() const { return ClockDateText(ClockTime()); }

CAlarmRecord CAlarmLog::MakeRecord(std::string_view alarmDisappear, std::string_view type,
                                   std::string_view urgency, std::string_view id) const {
  // One reading of the time report, so the date and its reference letter belong together.
  const CTimeOfDay clock = ClockTime();
  CAlarmRecord r;
  r[kFieldPcDate] = PcDateText(m_pcClock());
  r[kFieldClockDate] = ClockDateText(clock);
  r[kFieldAlarmDisappear] = alarmDisappear;
  if (r[kFieldClockDate].find("??") == std::string::npos && clock.letter != 0)
    r[kFieldReference] = std::string(1, clock.letter);
  r[kFieldAlarmType] = type;
  r[kFieldUrgency] = urgency;
  r[kFieldId] = id;
  r[kFieldClockName] = m_clockName;
  return r;
}

void CAlarmLog::LogEvent(std::string_view alarmDisappear, std::string_view type,
                         std::string_view urgency, std::string_view id) {
  Add(MakeRecord(alarmDisappear, type, urgency, id));
}

bool CAlarmLog::DetectAlarms(std::uint32_t statusWord) {
  // Every change of one report goes to the disk in one write.
  std::vector<CAlarmRecord> changes;
  for (const CAlarmMask& alarm : kAlarmMasks) {
    const std::uint32_t now = statusWord & alarm.mask;
    if (now == (m_previousStatus & alarm.mask)) continue;
    changes.push_back(
        MakeRecord(now != 0 ? "A" : "D", LoadString(alarm.nameId), LoadString(kStrUrgent), " "));
  }
  m_previousStatus = statusWord;
  const bool added = !changes.empty();
  AddAll(std::move(changes));
  return added;
}

void CAlarmLog::LogBegin() { LogEvent(" ", FormatString(kStrBegin, kAppName), " ", " "); }

void CAlarmLog::LogEnd() { LogEvent("", FormatString(kStrEnd, kAppName), "", " "); }

void CAlarmLog::LogLinkLost() {
  LogEvent("A", LoadString(kStrSerialLinkLost), LoadString(kStrUrgent), " ");
}

void CAlarmLog::LogLinkRestored() { LogEvent("D", LoadString(kStrSerialLinkLost), "", " "); }
