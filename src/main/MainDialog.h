#pragma once
// The main supervision window: time of day, three lamps, the menu and tool bar, the three status
// pages stacked below it, and every modeless dialog of the program in a slot of its own. It owns
// the protocol engine and the alarm log, and turns the engine's application messages into what
// the operator sees.
//
// The application runs it modally with a copy of the chosen profile and takes the profile back
// (Profile()) once it has closed. Everything here runs on the user-interface thread; the engine's
// threads read only the atomic flags behind IsClosing(), ShowDate() and ShowHour().

#include <QDialog>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/Profile.h"
#include "link/EngineOwner.h"
#include "main/AccessControl.h"
#include "main/AckWatch.h"
#include "main/AlarmLog.h"
#include "platform/QtMessageTarget.h"

class CAlarmStatusPage;
class CColorEdit;
class CGlobalStatusPage;
class CGpsStatusPage;
class CMenuState;
class CSignalBridge;
class CStatusPage;
class CTreatData;
struct CReportView;
class QLabel;
class QMenuBar;
class QToolBar;

// One slot per modeless dialog; a slot holds its dialog exactly while the dialog exists.
enum class EDialogSlot : std::size_t {
  kGpsMode,
  kAntennaPosition,
  kGpsDateHour,
  kAntennaDelay,
  kTimeReference,
  kInternalDateHour,
  kLeapSecond,
  kClockReboot,
  kClockCharacteristics,
  kDateFormat,
  kComPort,
  kDownload,
  kAlarmLimits,
  kTodOutput,
  kTodPeriod,
  kDisciplining,
  kCreatePassword,
  kModifyPassword,
  kEnterPassword,
  kVersion,
  kAbout,
  kCommProblem,
  kNetwork,
  kKalman,
  kCount
};

enum class ELamp { kGps, kAlarm, kLink };
enum class EPage { kGlobalStatus, kGpsStatus, kAlarms };

class CMainDialog : public QDialog, public CEngineOwner {
  Q_OBJECT
 public:
  struct COptions {
    // Period of the engine's tick thread; 0 runs none (tests post the engine's messages).
    int tickPeriodMs = 100;
    // SIGTERM and SIGINT close the window through its normal closing sequence.
    bool closeOnSignals = true;
  };

  explicit CMainDialog(const CProfile& profile);
  CMainDialog(const CProfile& profile, COptions options);
  ~CMainDialog() override;  // dialogs deleted, the clock told to speak text, the engine deleted

  // The profile copy, with the log file and password the window ends with.
  const CProfile& Profile() const { return m_profile; }

  // CEngineOwner.
  CMessageTarget& Target() override { return m_target; }
  bool IsClosing() const override { return m_closing.load(); }
  bool ShowDate() const override { return m_showDate.load(); }
  bool ShowHour() const override { return m_showHour.load(); }
  CLineSettings LineSettings() const override;
  void StorePortName(const std::string& port) override;

  // What a menu item or tool-bar button does, by command id.
  void OnCommand(unsigned id);

  // Operations the request and report handling and the dialogs use.
  void SetPending(std::uint8_t code, std::uint8_t code2, std::uint8_t acks, std::uint8_t ticks);
  // Opens `dialog` in `slot` as a modeless window: OK disabled while `lockInputs`, the read
  // requests sent in order, then the main window and the status pages disabled. Nothing happens
  // (and `dialog` is dropped) when the slot is taken. True when it was opened.
  bool OpenModeless(EDialogSlot slot, std::unique_ptr<QWidget> dialog,
                    std::span<const std::uint8_t> readRequests, bool lockInputs);
  void CloseDialog(EDialogSlot slot);
  void LockForDialog();
  // True while a dialog holds the main window: its menu and tool bar do nothing.
  bool IsLocked() const;
  QWidget* Dialog(EDialogSlot slot) const { return m_dialogs[Index(slot)].get(); }
  void ApplyAccessMenus() { m_access.ApplyAccessMenus(); }
  // The user proved the password (or a service code): access until Password -> Clear.
  void GrantAccess();
  bool CheckServiceCode(const std::string& text, unsigned codeId, bool update) {
    return m_access.CheckServiceCode(text, codeId, update);
  }
  CAccessControl& Access() { return m_access; }
  // Setup COM port's OK: the line is reopened on `port` (nothing happens for an empty name).
  void ReconnectTo(const std::string& port);
  // The end of a disciplining command: the internal date and hour is locked while it is 1.
  void SetInternalTimeLock(std::uint8_t value);
  // The alarm page's height changed by `delta` pixels: the pages stacked below it follow.
  void ShiftPagesBelow(int delta);

  // State, for the dialogs and for tests.
  using CPending = CPendingCommand;
  CPending Pending() const { return m_ackWatch.Pending(); }
  bool LinkDown() const { return m_linkDown; }
  bool AccessGranted() const { return m_access.AccessGranted(); }
  bool InternalTimeLocked() const { return m_internalTimeLocked != 0; }
  bool IsLampGreen(ELamp lamp) const { return m_lampGreen[static_cast<int>(lamp)]; }
  std::string TimeText() const;
  bool IsMenuEnabled(unsigned id) const;
  bool IsMenuChecked(unsigned id) const;
  bool IsToolButtonPressed(unsigned id) const;
  CStatusPage* StatusPage(EPage page) const;
  QWidget* PageWindow(EPage page) const;
  int PageOffset(EPage page) const;
  const CAlarmLog& AlarmLog() const { return m_alarmLog; }
  CTreatData* Engine() const { return m_treatData.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  static constexpr std::size_t Index(EDialogSlot slot) { return static_cast<std::size_t>(slot); }

  // Window and layout (MainDialog.cpp).
  void BuildWindow();
  void OnInitDialog();
  void SetLamp(ELamp lamp, bool green);
  void ShowTime(const std::string& text);

  // Menus and access (MainDialogMenus.cpp).
  void InitMenus();
  void EnableItem(unsigned id, bool on);
  void CheckItem(unsigned id, bool on);
  bool OpenFromMenu(unsigned id);
  void ToggleDisplayFlag(unsigned id, std::atomic<bool>& flag);
  void SetLinkItems(bool on);

  // Pages (MainDialogPages.cpp).
  void CreatePages();
  void TogglePage(EPage page);
  void ShowPage(EPage page);
  void HidePage(EPage page);
  void PositionPage(EPage page);
  void PlaceShownPages();
  void SetPageOffset(EPage page, int offset);
  unsigned PageCommand(EPage page) const;

  // Application messages (MainDialogMessages.cpp).
  void OnAppMessage(CAppMessage& msg);
  bool OnDialogMessage(CAppMessage& msg);

  // Reports (MainDialogReports.cpp).
  void OnUpdateMembers(CAppMessage& msg);
  void OnAcknowledgement(std::uint8_t code);
  void OnErrorReport(CAppMessage& msg);
  void OnDisciplining(LParam value);
  void FillDialogs(std::uint8_t code, CAppMessage& msg);
  void FillDialogs(const CReportView& report);
  void OnStatusReport(CAppMessage& msg);
  void OnTodDisplay(CAppMessage& msg);

  // Acknowledgement tick (MainDialogAck.cpp).
  void OnAckTick();
  void CloseCommandDialogs(std::uint8_t code);

  // Link (MainDialogLink.cpp).
  void OnLinkRestored();
  void OnLinkLost();

  // File menu's alarm commands (MainDialogAlarms.cpp).
  void ClearAlarms();
  void SaveArchive();
  void PrintArchive();

  // Closing (MainDialogClose.cpp).
  void RunClosingSequence();
  void OnTerminationSignal();
  // Runs an operation that may wait on the operator (a box, a file dialog): a close asked for
  // meanwhile (by a signal) waits until it has finished instead of running inside it.
  template <class F>
  void RunBusy(F&& operation) {
    ++m_busy;
    operation();
    if (--m_busy == 0 && m_closeRequested) CloseLater();
  }
  void CloseLater();

  CProfile m_profile;
  COptions m_options;
  CQtMessageTarget m_target;

  // Children of the window. The window itself is never disabled: Qt would disable the pages
  // and dialogs it owns along with it. Locking disables the menu bar and the tool bar, the only
  // controls of the window; the lamps keep their colours.
  CMenuState* m_menu = nullptr;
  QMenuBar* m_menuBar = nullptr;
  QToolBar* m_toolBar = nullptr;
  CColorEdit* m_todDisplay = nullptr;
  QLabel* m_linkLed = nullptr;
  QLabel* m_alarmLed = nullptr;
  QLabel* m_gpsLed = nullptr;
  std::array<bool, 3> m_lampGreen{};
  std::array<bool, 3> m_lampShown{};  // false until the lamp was first set

  // Windows of their own, owned here; deleted before the window's Qt children.
  std::unique_ptr<CAlarmStatusPage> m_alarmPage;
  std::unique_ptr<CGlobalStatusPage> m_globalPage;
  std::unique_ptr<CGpsStatusPage> m_gpsPage;
  std::array<std::unique_ptr<QWidget>, static_cast<std::size_t>(EDialogSlot::kCount)> m_dialogs;

  CAlarmLog m_alarmLog;
  std::unique_ptr<CTreatData> m_treatData;
  std::unique_ptr<CSignalBridge> m_signals;

  std::atomic<bool> m_showDate{true};
  std::atomic<bool> m_showHour{true};
  std::atomic<bool> m_closing{false};

  CAckWatch m_ackWatch;
  CAccessControl m_access;
  bool m_linkDown = true;
  std::uint8_t m_internalTimeLocked = 0;
  bool m_initialised = false;
  int m_busy = 0;
  bool m_closeRequested = false;

  // Flash download (MainDialogDownload.cpp): the dialog in slot kDownload, the download engine
  // while a download runs, and the DOWNLOAD_FLASH state machine.
 public:
  using CDownloadWait = std::function<void(int ms, std::function<void()> then)>;
  static std::unique_ptr<QWidget> MakeDownloadDialog(CMainDialog& window);
  bool DownloadRunning() const { return m_flashDownload != nullptr; }
  // How the download's pauses run (tests hold or shorten them); by default a timer.
  void SetDownloadWait(CDownloadWait wait) { m_downloadWait = std::move(wait); }

 private:
  void OnDownloadFlash(CAppMessage& msg);
  void StartDownload();
  void EndDownload();
  std::shared_ptr<class CFlashDownload> m_flashDownload;
  CDownloadWait m_downloadWait;
};
