/*
 * Builds the main window from its template: menu bar, tool bar laid over the client area, the
 * time-of-day box and three lamps. The constructor only builds widgets and wires the alarm log.
 * The real start runs once, on the first show: pages first, then the engine, the password, the log
 * and leaving text mode, in that order. The engine is created there, so anything asking for it
 * before the first show gets nothing. Lamps and time text are drawn from calls made by that engine
 * and by status handling.
 */
#include "main/MainDialog.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "link/TreatData.h"
#include "main/AlarmStatusPage.h"
#include "pages/ColorEdit.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "platform/SignalBridge.h"
#include "platform/widgets/Bitmaps.h"
#include "platform/widgets/DialogBuilder.h"
#include "platform/widgets/MenuState.h"
#include "platform/widgets/ToolBarBuilder.h"
#include "res/MenuResource.h"
#include "res/ResourceIds.h"
#include "res/ControlIdsMain.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// The time-of-day box: black on light cyan, Arial 26.
constexpr COLORREF kTodText = 0x000000;
constexpr COLORREF kTodBack = 0xFFFFC0;
constexpr int kTodFontHeight = 26;

// The explicit size keeps every byte of the string, embedded nulls included, instead of stopping
// at the first null.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

// Delegates with default options.
CMainDialog::CMainDialog(const CProfile& profile) : CMainDialog(profile, COptions{}) {}

CMainDialog::CMainDialog(const CProfile& profile, COptions options)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      m_profile(profile),
      m_options(options),
      m_target([this](CAppMessage& msg) { OnAppMessage(msg); }),
      m_access([this](unsigned id, bool on) { EnableItem(id, on); }, [this] { return m_linkDown; }) {
  setWindowIcon(LoadIcon(kIconApp));
  BuildWindow();
  m_alarmLog.SetClockName(m_profile.m_clockName);
  // Until OnInitDialog creates the engine, log entries get a default time of day.
  m_alarmLog.SetClockTimeSource([this] {
    return m_treatData ? m_treatData->TimeOfDay() : CTimeOfDay{};
  });
}

// The client area is template 102 with the tool bar laid over its top, as control bars sit in a
// dialog; the menu bar stays outside it.
void CMainDialog::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window takes its layout's size and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_menuBar = new QMenuBar(this);
  m_menu = new CMenuState(this);
  m_menu->Build(m_menuBar, MainMenuTemplate());
  connect(m_menu, &CMenuState::Command, this, [this](unsigned id) { OnCommand(id); });
  layout->setMenuBar(m_menuBar);

  auto* client = new QWidget(this);
  const QFont font = TemplateFont(kMainTemplate);
  client->setFont(font);
  const CDialogUnits units = CDialogUnits::FromFont(font);
  // The client size comes from the template in dialog units of the template font.
  client->setFixedSize(units.Size(kMainTemplate.cx, kMainTemplate.cy));
  for (const CBuiltControl& c : BuildControls(kMainTemplate, client, units)) {
    switch (c.tpl->id) {
      case kIdcMainTodDisplay: {
        // Takes the template control's place and geometry; the placeholder is deleted once its
        // geometry has been copied.
        m_todDisplay = new CColorEdit(kTodText, kTodBack, kTodFontHeight, "Arial", client);
        m_todDisplay->setGeometry(c.widget->geometry());
        // Disabled, so the box only displays text.
        m_todDisplay->setEnabled(false);
        delete c.widget;
        break;
      }
      // qobject_cast gives null if the control is not a QLabel; SetLamp checks for that.
      case kIdcMainGpsLed: m_gpsLed = qobject_cast<QLabel*>(c.widget); break;
      case kIdcMainAlarmLed: m_alarmLed = qobject_cast<QLabel*>(c.widget); break;
      case kIdcMainLinkLed: m_linkLed = qobject_cast<QLabel*>(c.widget); break;
      default: break;
    }
  }
  m_toolBar = BuildToolBar(*m_menu, MainToolBarTemplate(), client);
  // Placed by hand over the client's top, outside the layout, so it covers the top of the
  // template's controls.
  m_toolBar->setGeometry(0, 0, client->width(), m_toolBar->sizeHint().height());
  layout->addWidget(client);
  // Sized now, so the system window is made at this size: a box shown while the window is being
  // shown (a port that cannot be opened) must not leave it at the system's default size.
  adjustSize();
}

void CMainDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event on every show; the flag keeps initialisation to the first one.
  if (!m_initialised) {
    m_initialised = true;
    RunBusy([this] { OnInitDialog(); });
  }
}

void CMainDialog::OnInitDialog() {
  setWindowTitle(Q(FormatString(kStrAppTitle, kAppName) + " - " + m_profile.m_profileName + " - " +
                   m_profile.m_clockName));
  InitMenus();
  SetLamp(ELamp::kLink, false);
  CreatePages();

  m_treatData = std::make_unique<CTreatData>();
  // The tick period comes from the options.
  m_treatData->Start(this, m_options.tickPeriodMs);

  m_access.SetActivePassword(m_profile.m_password);
  ApplyAccessMenus();
  m_alarmLog.Open(m_profile.m_logFile);
  m_alarmLog.LogBegin();
  m_treatData->LeaveTextMode();

  if (m_options.closeOnSignals)
    m_signals = std::make_unique<CSignalBridge>([this](int) { OnTerminationSignal(); });
}

CLineSettings CMainDialog::LineSettings() const {
  CLineSettings line;
  line.port = m_profile.m_comPort;
  line.baudRate = m_profile.m_baudRate;
  line.parity = m_profile.m_parity;
  line.dataBits = m_profile.m_dataBits;
  line.stopBits = m_profile.m_stopBits;
  return line;
}

void CMainDialog::StorePortName(const std::string& port) { m_profile.m_comPort = port; }

void CMainDialog::SetLamp(ELamp lamp, bool green) {
  // Any lamp other than link or alarm selects the GPS lamp.
  QLabel* label = lamp == ELamp::kLink ? m_linkLed : lamp == ELamp::kAlarm ? m_alarmLed : m_gpsLed;
  const int i = static_cast<int>(lamp);
  // Every status report sets all three; only a change is drawn.
  if (m_lampShown[i] && m_lampGreen[i] == green) return;
  m_lampShown[i] = true;
  m_lampGreen[i] = green;
  // A missing label still records the state, so a later call with the same colour draws nothing.
  if (label) label->setPixmap(LoadBitmap(green ? kBitmapLampGreen : kBitmapLampRed));
}

void CMainDialog::ShowTime(const std::string& text) {
  // Six spaces go before the text; without a display the call does nothing.
  if (m_todDisplay) m_todDisplay->SetText("      " + text);
}

// Empty without a display; otherwise whatever the display holds.
std::string CMainDialog::TimeText() const { return m_todDisplay ? m_todDisplay->Text() : std::string(); }
