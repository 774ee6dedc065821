/*
 * Tests the new- and change-profile dialog against a test registry. Pseudo-terminals are mapped to
 * COM names to stand for the machine's serial ports, and extra CSerialDevice objects hold ports
 * the way another program would. The tests cover which ports are listed and reserved, the
 * fixed-width line stored per clock type, which fields are required, renaming, and where the
 * log-file chooser starts. Prompts are scripted, so messages and file requests can be checked
 * without a person at the screen.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>

#include <filesystem>
#include <memory>

#include "AppTestSupport.h"
#include "app/ComPortDialog.h"
#include "app/EditProfileDialog.h"
#include "app/ProfileList.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"
#include "support/TempDir.h"

namespace {
constexpr int kName = 1251, kPort = 1078, kPortSettings = 1254, kLogFile = 1248,
              kChooseLog = 1249, kClockName = 1253, kTarget = 1079;

class EditProfileDialogTest : public ::testing::Test {
 protected:
  // A pseudo-terminal mapped to `name`, standing for one of the machine's serial ports.
  void AddPort(const std::string& name) {
    // The pty must stay open while the map entry is used, so it is kept in m_ports until the
    // fixture ends.
    auto pty = std::make_unique<CPseudoTerminal>();
    ASSERT_TRUE(pty->Open());
    ASSERT_EQ(AddSerialPortMapEntry(pty->SlavePath(), name), name);
    m_ports.push_back(std::move(pty));
  }
  // Another program holding port `name`.
  void HoldPort(const std::string& name) {
    // The device stays open, and the port held, until the fixture is destroyed.
    m_held.push_back(std::make_unique<CSerialDevice>());
    ASSERT_TRUE(m_held.back()->Open(name));
  }
  static void Fill(CEditProfileDialog& dlg, const std::string& name, const std::string& log,
                   const std::string& clock = "Lab clock") {
    dlg.SetControlText(kName, name);
    dlg.SetControlText(kLogFile, log);
    dlg.SetControlText(kClockName, clock);
  }
  static void Click(CEditProfileDialog& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }
  static std::vector<std::string> Entries(CEditProfileDialog& dlg, int id) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.GetCount(id); ++i) out.push_back(dlg.GetItemText(id, i));
    return out;
  }

  CTestRegistry m_registry;
  CScriptedPrompts m_prompts;
  std::vector<std::unique_ptr<CPseudoTerminal>> m_ports;
  std::vector<std::unique_ptr<CSerialDevice>> m_held;
};

// The only port is held, so one prompt appears and the port list is empty and disabled. Saving
// still stores COM1 in the 9600, 8 data bits, Odd, 1 stop bit default line.
TEST_F(EditProfileDialogTest, OnlyPortHeldElsewhereIsToldAndSavingKeepsCom1) {
  AddPort("COM1");
  HoldPort("COM1");
  CEditProfileDialog dlg(1, "");
  dlg.ShowModeless();
  EXPECT_EQ(dlg.windowTitle(), "Calvoran - New Profile");
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  EXPECT_EQ(m_prompts.shown[0].text, "No serial port resources available");
  EXPECT_EQ(dlg.GetCount(kPort), 0);
  EXPECT_FALSE(dlg.IsControlEnabled(kPort));
  EXPECT_FALSE(dlg.IsControlEnabled(kPortSettings));

  Fill(dlg, "bench", m_registry.File("bench.his"));
  Click(dlg, 1);
  EXPECT_EQ(dlg.result(), IDOK);
  // The stored line is fixed-width: two blanks, the port, the speed padded to five characters,
  // then data bits, parity and stop bits in padded columns.
  EXPECT_EQ(m_registry.Value("bench", "ComPort"), "  COM1  9600 8     Odd   1");
  EXPECT_EQ(m_registry.Value("bench", "LogFile"), m_registry.File("bench.his"));
  EXPECT_EQ(m_registry.Value("bench", "ClockName"), "Lab clock");
  EXPECT_EQ(m_registry.Value("bench", "TargetName"), "VYA");
  EXPECT_EQ(m_prompts.shown.size(), 1u);
}

TEST_F(EditProfileDialogTest, ListsOnlyFreePortsAndReservesThemWhileOpen) {
  AddPort("COM1");
  AddPort("COM2");
  AddPort("COM3");
  HoldPort("COM2");
  {
    CEditProfileDialog dlg(1, "");
    dlg.ShowModeless();
    EXPECT_TRUE(m_prompts.shown.empty());
    // COM2 is held by the test, so only COM1 and COM3 are listed, and the first listed port is
    // selected.
    EXPECT_EQ(Entries(dlg, kPort), (std::vector<std::string>{"COM1", "COM3"}));
    EXPECT_EQ(dlg.ControlText(kPort), "COM1");
    EXPECT_EQ(dlg.ControlText(kTarget), "VYA");
    CSerialDevice other;
    // The dialog holds every port it lists, not just the selected one, until it is closed.
    EXPECT_FALSE(other.Open("COM3")) << "a listed port is held while the dialog is open";
    static_cast<QDialog&>(dlg).reject();
    EXPECT_TRUE(other.Open("COM3")) << "Cancel releases the ports";
  }
  CSerialDevice other;
  // Destroying the dialog releases COM1 as well.
  EXPECT_TRUE(other.Open("COM1"));
}

struct CTargetCase {
  const char* target;
  const char* storedLine;
};

class EditProfileTargets : public EditProfileDialogTest,
                           public ::testing::WithParamInterface<CTargetCase> {};

// Whatever Setup COM port hands back, OK stores the clock type's own line.
TEST_P(EditProfileTargets, OkStoresTheTypesLineDefaults) {
  AddPort("COM2");
  CEditProfileDialog dlg(1, "");
  dlg.ShowModeless();
  Fill(dlg, "lab", m_registry.File("lab.his"));
  ASSERT_GE(dlg.SelectEntry(kTarget, GetParam().target), 0);

  Click(dlg, kPortSettings);
  CComPortDialog* com = dlg.ComPortDialog();
  ASSERT_NE(com, nullptr);
  const bool fast = std::string(GetParam().target) == "VYE_KOTA";
  EXPECT_EQ(com->ControlText(1082), fast ? "19200" : "9600");
  EXPECT_EQ(com->ControlText(1079), fast ? "None" : "Odd");
  EXPECT_EQ(com->SelectedPort(), "COM2");
  Click(dlg, kPortSettings);  // a second "..." while it is open does nothing
  EXPECT_EQ(dlg.ComPortDialog(), com);

  com->SetCurSel(1082, 0);  // 2400
  com->SetCurSel(1079, 1);  // Even
  com->ControlAs<QAbstractButton>(1)->click();
  // The port dialog's OK only posts CONFIG_COMM, so events must run before the owner picks up the
  // values and closes it.
  ProcessEvents();
  EXPECT_EQ(dlg.ComPortDialog(), nullptr);
  EXPECT_EQ(dlg.m_baudRate, 2400);
  // Even is stored as parity 2, matching the port dialog's encoding.
  EXPECT_EQ(dlg.m_parity, 2);

  Click(dlg, 1);
  ASSERT_EQ(dlg.result(), IDOK);
  EXPECT_EQ(m_registry.Value("lab", "ComPort"), GetParam().storedLine);
  EXPECT_EQ(m_registry.Value("lab", "TargetName"), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Types, EditProfileTargets,
                         ::testing::Values(CTargetCase{"VYE_KOTA", "  COM2 19200 8    None   1"},
                                           CTargetCase{"VYF", "  COM2  9600 8     Odd   1"},
                                           CTargetCase{"VYE_PLN", "  COM2  9600 8     Odd   1"}));

struct CFieldsCase {
  const char* legend;
  const char* name;
  bool withLogFile;
  const char* clockName;
  const char* message;  // "" when the profile is saved
};

class EditProfileFields : public EditProfileDialogTest,
                          public ::testing::WithParamInterface<CFieldsCase> {};

TEST_P(EditProfileFields, RefusesMissingFieldsAndStays) {
  const CFieldsCase& c = GetParam();
  CEditProfileDialog dlg(1, "");
  dlg.ShowModeless();
  // No port was added here, so the "no serial port" prompt from ShowModeless is cleared before the
  // fields are checked.
  m_prompts.shown.clear();  // no port on this machine
  Fill(dlg, c.name, c.withLogFile ? m_registry.File("x.his") : "", c.clockName);
  Click(dlg, 1);
  // An empty message means the profile should be saved. Otherwise the dialog stays open and
  // nothing is stored.
  if (*c.message) {
    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_EQ(m_prompts.shown[0].text, c.message);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(StoredProfileNames().empty());
  } else {
    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(m_registry.Value(c.name, "ClockName"), c.clockName);
  }
}

// Each case is named by its legend, so a failure names the missing field.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditProfileFields,
    ::testing::Values(
        CFieldsCase{"NoName", "", true, "c", "You must fill all the fields !"},
        CFieldsCase{"NoLogFile", "p", false, "c", "You must fill all the fields !"},
        CFieldsCase{"NoClockNameIsFine", "p", true, "", ""},
        CFieldsCase{"Backslash", "lab\\one", true, "c",
                    "A profile name cannot contain a backslash (\\)."}),
    [](const auto& p) { return std::string(p.param.legend); });

TEST_F(EditProfileDialogTest, ChangeShowsTheStoredProfileAndSavesTheListedType) {
  AddPort("COM1");
  AddPort("COM2");
  // A stored type that is not in the list shows as VYA, and saving writes VYA over it.
  m_registry.PutProfile("lab", "/var/lab.his", "VYG", "  COM2  9600 8     Odd   1");
  CEditProfileDialog dlg(0, "lab");
  dlg.ShowModeless();
  EXPECT_EQ(dlg.windowTitle(), "Calvoran - Change Profile");
  EXPECT_EQ(dlg.ControlText(kName), "lab");
  EXPECT_EQ(dlg.ControlText(kPort), "COM2");
  EXPECT_EQ(dlg.ControlText(kLogFile), "/var/lab.his");
  EXPECT_EQ(dlg.ControlText(kClockName), "lab clock");
  EXPECT_EQ(dlg.ControlText(kTarget), "VYA") << "VYG is not in the list";
  Click(dlg, 1);
  EXPECT_EQ(m_registry.Value("lab", "TargetName"), "VYA");
}

// Changing the name writes a new profile under that name with the same values; the old key stays.
TEST_F(EditProfileDialogTest, RenamingInChangeKeepsTheOldProfile) {
  m_registry.PutProfile("lab", "/var/lab.his");
  CEditProfileDialog dlg(0, "lab");
  dlg.ShowModeless();
  dlg.SetControlText(kName, "lab2");
  Click(dlg, 1);
  EXPECT_EQ(dlg.m_name, "lab2");
  EXPECT_TRUE(m_registry.HasProfile("lab"));
  EXPECT_EQ(m_registry.Value("lab2", "LogFile"), "/var/lab.his");
}

TEST_F(EditProfileDialogTest, LogFileChooserFillsTheField) {
  CEditProfileDialog dlg(1, "");
  dlg.ShowModeless();
  // The first request returns a path; the second returns nothing, as when the chooser is
  // cancelled.
  m_prompts.paths = {std::string("/home/op/alarms.his"), std::nullopt};
  Click(dlg, kChooseLog);
  EXPECT_EQ(dlg.ControlText(kLogFile), "/home/op/alarms.his");
  Click(dlg, kChooseLog);  // cancelled: the field keeps its path
  EXPECT_EQ(dlg.ControlText(kLogFile), "/home/op/alarms.his");
  ASSERT_EQ(m_prompts.fileRequests.size(), 2u);
  EXPECT_EQ(m_prompts.fileRequests[0].initialName, "*.his");
  EXPECT_EQ(m_prompts.fileRequests[0].filter, "*.his");
  EXPECT_EQ(m_prompts.fileRequests[0].defaultExt, "his");
  EXPECT_FALSE(m_prompts.fileRequests[0].mustExist);
}

// Never the folder the program was started from: beside the log file, or the data folder.
TEST_F(EditProfileDialogTest, LogFileChooserStartsBesideTheCurrentLogFile) {
  CTempDir dir;
  const std::string logs = dir.File("logs");
  ASSERT_TRUE(std::filesystem::create_directory(logs));
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.File("data")));
  CEditProfileDialog dlg(1, "");
  dlg.ShowModeless();
  struct CCase {
    std::string logFile;
    std::string folder;
  };
  // The chooser starts in the log file's folder only when that folder exists and the path names
  // one. An empty path, a missing folder or a bare file name all start in $XDG_DATA_HOME/calvoran,
  // which gets created.
  const CCase cases[] = {
      {logs + "/alarms.his", logs},
      {"", dir.File("data") + "/calvoran"},
      {dir.File("gone") + "/alarms.his", dir.File("data") + "/calvoran"},
      {"alarms.his", dir.File("data") + "/calvoran"},
  };
  for (const CCase& c : cases) {
    dlg.SetControlText(kLogFile, c.logFile);
    Click(dlg, kChooseLog);
    EXPECT_EQ(m_prompts.fileRequests.back().folder, c.folder) << c.logFile;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("data") + "/calvoran"));
  // Restores the environment so later tests see the original data folder.
  qputenv("XDG_DATA_HOME", oldData);
}
}  // namespace
