/*
 * Runs CSupervisorApp's start and exit against a test registry, while CModalDriver steps work the
 * Profile Box and then the main window in turn. In each test, InitInstance returns false once its
 * dialogs close. A profile's settings are written back to the registry only in ExitInstance, and
 * choosing Exit in the Profile Box leaves both the registry bytes and the log files untouched. A
 * value too long to read is reported through the scripted prompts and is kept unchanged in the
 * registry.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

#include "AppTestSupport.h"
#include "app/Profile.h"
#include "app/ProfileChoiceDialog.h"
#include "app/SupervisorApp.h"
#include "main/MainDialog.h"
#include "platform/Registry.h"

namespace {
class SupervisorAppTest : public ::testing::Test {
 protected:
  CTestRegistry m_registry;
  CScriptedPrompts m_prompts;
};

TEST_F(SupervisorAppTest, ExitWritesNothing) {
  m_registry.PutProfile("beta", m_registry.File("beta.his"));
  m_registry.PutProfile("alpha", m_registry.File("alpha.his"));
  // A byte copy of the whole test registry, compared after exit to show that nothing was written.
  const std::string before = m_registry.RegistryBytes();
  ASSERT_FALSE(before.empty());

  CSupervisorApp app;
  // Constructing the app makes it the object returned by Instance().
  EXPECT_EQ(CSupervisorApp::Instance(), &app);
  CModalDriver driver;
  driver.Then<CProfileChoiceDialog>([](CProfileChoiceDialog& box) {
    box.ControlAs<QAbstractButton>(2)->click();  // Exit
  });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(m_registry.RegistryBytes(), before);
  // The log file is created only on Start, so after Exit it must not exist.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(m_registry.File("alpha.his"))));
}

TEST_F(SupervisorAppTest, StartedProfileRunsTheMainWindowAndIsSavedAtExit) {
  const std::string log = m_registry.File("lab.his");
  m_registry.PutProfile("lab", log, "VYE_KOTA", "COM3");  // stored without its line part
  CSupervisorApp app;
  CModalDriver driver(20000);
  driver
      .Then<CProfileChoiceDialog>([](CProfileChoiceDialog& box) {
        EXPECT_EQ(box.m_selectedName, "lab");
        box.ControlAs<QAbstractButton>(1)->click();  // Start Calvoran
      })
      .Then<CMainDialog>([](CMainDialog& window) {
        EXPECT_EQ(window.windowTitle(), "Calvoran - lab - lab clock");
        EXPECT_EQ(window.Profile().GetComPort(), "COM3");
        // The baud rate 19200 is filled in even though the stored ComPort value held only COM3.
        EXPECT_EQ(window.Profile().GetBaudRate(), 19200);
        window.close();  // File -> Exit
      });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(app.m_profile.GetProfileName(), "lab");
  EXPECT_EQ(m_registry.Value("lab", "ComPort"), "COM3") << "nothing is saved before exit";

  EXPECT_EQ(app.ExitInstance(), 0);
  // At exit the full line is written: the port, the baud rate and further fields, in the fixed
  // spacing that is compared here.
  EXPECT_EQ(m_registry.Value("lab", "ComPort"), "  COM3 19200 8    None   1");
  EXPECT_EQ(m_registry.Value("lab", "LogFile"), log);
  QFile file(QString::fromStdString(log));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray records = file.readAll();
  EXPECT_TRUE(records.contains("Begin")) << records.constData();
  // After exit the log holds both a Begin and an End record.
  EXPECT_TRUE(records.contains("End")) << records.constData();
}
TEST_F(SupervisorAppTest, ValueTooLongToReadIsToldAndKeptAtExit) {
  m_registry.PutProfile("big", m_registry.File("big.his"));
  const std::string longName(1000, 'n');  // the clock name is read into 256 bytes
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kProfileBaseKey) + "\\big", &key),
            ERROR_SUCCESS);
  // The size includes the terminating zero, 1001 bytes, well beyond the 256-byte buffer.
  ASSERT_EQ(RegSetValueEx(key, "ClockName", REG_SZ,
                          reinterpret_cast<const std::uint8_t*>(longName.c_str()),
                          static_cast<std::uint32_t>(longName.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);

  CSupervisorApp app;
  CModalDriver driver(20000);
  driver
      .Then<CProfileChoiceDialog>([](CProfileChoiceDialog& box) {
        box.ControlAs<QAbstractButton>(1)->click();  // Start Calvoran
      })
      .Then<CMainDialog>([](CMainDialog& window) { window.close(); });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(driver.Done());
  ASSERT_FALSE(m_prompts.shown.empty());
  EXPECT_EQ(m_prompts.shown[0].text,
            "The profile big holds values longer than Calvoran can read (ClockName). They are not "
            "used, and are left as they are in the registry.");
  EXPECT_EQ(app.ExitInstance(), 0);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::string(kProfileBaseKey) + "\\big", KEY_READ, &key),
            ERROR_SUCCESS);
  // The 2000-byte buffer is larger than the 1001 stored bytes, so the query can return the whole
  // value.
  std::string stored(2000, '\0');
  std::uint32_t size = static_cast<std::uint32_t>(stored.size());
  EXPECT_EQ(RegQueryValueEx(key, "ClockName", nullptr,
                            reinterpret_cast<std::uint8_t*>(stored.data()), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // size is the byte count the query reported, so comparing that many bytes with the name plus its
  // zero shows that ExitInstance left the value as it was.
  EXPECT_EQ(stored.substr(0, size), longName + '\0');  // still the one stored
}
}  // namespace
