#include "app/ComPortDialog.h"

#include "platform/AppMessage.h"
#include "res/ControlIdsProfile.h"
#include "res/Templates.h"

namespace {
// Entry index of each encoding in the lists, and back. Unknown values show the line's usual
// 9600 bit/s, odd parity, 8 data bits, one stop bit.
int SpeedEntry(int baud) {
  switch (baud) {
    case 2400: return 0;
    case 4800: return 1;
    case 19200: return 3;
    default: return 2;
  }
}
int SpeedOfEntry(int entry) {
  switch (entry) {
    case 0: return 2400;
    case 1: return 4800;
    case 3: return 19200;
    default: return 9600;
  }
}
// Entries "None", "Even", "Odd".
int ParityEntry(int parity) { return parity == 0 ? 0 : parity == 2 ? 1 : 2; }
int ParityOfEntry(int entry) { return entry == 0 ? 0 : entry == 1 ? 2 : 1; }
// Entries "5", "6", "7", "8".
int DataEntry(int flag) { return flag == 1 ? 0 : flag == 2 ? 1 : flag == 4 ? 2 : 3; }
int DataOfEntry(int entry) { return entry == 0 ? 1 : entry == 1 ? 2 : entry == 2 ? 4 : 8; }
// Entries "1", "1.5", "2".
int StopEntry(int stop) { return stop == 1 ? 1 : stop == 2 ? 2 : 0; }
int StopOfEntry(int entry) { return entry == 1 ? 1 : entry == 2 ? 2 : 0; }
}  // namespace

CComPortDialog::CComPortDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kSetupComPortTemplate, parent), m_owner(owner) {}

void CComPortDialog::OnInitDialog() {
  SelectEntry(kIdcComPortPort, m_port);  // none selected when it is not one of the listed ports
  SetCurSel(kIdcComPortSpeed, SpeedEntry(m_baudRate));
  SetCurSel(kIdcComPortParity, ParityEntry(m_parity));
  SetCurSel(kIdcComPortData, DataEntry(m_dataBits));
  SetCurSel(kIdcComPortStop, StopEntry(m_stopBits));
}

std::string CComPortDialog::SelectedPort() const {
  const int sel = GetCurSel(kIdcComPortPort);
  return sel < 0 ? std::string() : GetItemText(kIdcComPortPort, sel);
}

void CComPortDialog::EnableOK(bool on) { EnableControl(1, on); }

void CComPortDialog::OnOK() {
  m_baudRate = SpeedOfEntry(GetCurSel(kIdcComPortSpeed));
  m_parity = ParityOfEntry(GetCurSel(kIdcComPortParity));
  m_dataBits = DataOfEntry(GetCurSel(kIdcComPortData));
  m_stopBits = StopOfEntry(GetCurSel(kIdcComPortStop));
  m_owner.Post(AppMsg::CONFIG_COMM, 1, 0);
}

void CComPortDialog::OnCancel() { m_owner.Post(AppMsg::CONFIG_COMM, 2, 0); }
