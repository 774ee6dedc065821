// The download dialog: the clock type it names, what OK, Cancel and Escape post, the file name's
// limit, browsing for an image, and the status lines and bars the download engine drives.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <string>
#include <vector>

#include "download/DownloadDialog.h"
#include "pages/ColorEdit.h"
#include "platform/AppMessage.h"
#include "support/PostedList.h"
#include "support/UiTestApp.h"

namespace {
// `owner` collects whatever the dialog posts. OK and Cancel both post DOWNLOAD_FLASH, telling
// themselves apart by the first value, 1 or 2.
class DownloadDialogTest : public CUiTest {
 protected:
  // Shown modeless, with events processed so focus and the default button are in place before the
  // test checks them.
  std::unique_ptr<CDownloadDialog> Open(int clockType) {
    auto dialog = std::make_unique<CDownloadDialog>(owner, clockType);
    dialog->ShowModeless();
    QApplication::processEvents();
    return dialog;
  }
  // `id` must name a push button, or the cast yields null.
  void Click(CDownloadDialog& d, int id) { d.ControlAs<QPushButton>(id)->click(); }

  CPostedList owner;
  const CPostedList::CPosted kOk{AppMsg::DOWNLOAD_FLASH, 1, 0};
  const CPostedList::CPosted kCancel{AppMsg::DOWNLOAD_FLASH, 2, 0};
};

TEST_F(DownloadDialogTest, ShowsTheClockTypeOfTheProfile) {
  const struct {
    int type;
    const char* text;
  } cases[] = {{1, "VYA"}, {2, "VYB"}, {3, "VYC"}, {4, "VYD"}, {5, "VYF"}, {6, "VYE KOTA"},
               {7, "VYE PLN"}, {8, "VYG"}, {9, "VYH"}, {0, "VYA"}, {10, "VYA"}, {-3, "VYA"}};
  for (const auto& c : cases) {
    auto d = Open(c.type);
    EXPECT_EQ(d->ControlText(1393), c.text) << c.type;
  }
}

TEST_F(DownloadDialogTest, OpensReadyForAFileName) {
  auto d = Open(1);
  EXPECT_EQ(d->windowTitle().toStdString(), "Download characteristics");
  EXPECT_EQ(d->ControlText(1394), "Clock :");
  EXPECT_EQ(d->ControlText(1272), "File to download");
  EXPECT_TRUE(d->Control(1000)->hasFocus());
  EXPECT_TRUE(d->ControlAs<QPushButton>(1)->isDefault());
  // Both progress bars run from 0 to 100 and start empty.
  for (int id : {1276, 1277}) {
    auto* bar = d->ControlAs<QProgressBar>(id);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
  }
  // The two status lines are read-only colour edits with black text on a pale yellow background,
  // in Arial at height 14.
  for (int id : {1278, 1280}) {
    auto* line = qobject_cast<CColorEdit*>(d->Control(id));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isEnabled());
    EXPECT_EQ(line->TextColor(), 0x000000u);
    EXPECT_EQ(line->BkColor(), 0xFFFFC0u);
    EXPECT_EQ(line->FontHeight(), 14);
    EXPECT_EQ(line->FaceName().toStdString(), "Arial");
  }
}

// OK posts without checking that a name was given, and the dialog stays open. ImagePath is then
// the empty box text.
TEST_F(DownloadDialogTest, OkPostsEvenWithAnEmptyNameAndStaysOpen) {
  auto d = Open(1);
  Click(*d, 1);
  EXPECT_EQ(owner.posted, std::vector<CPostedList::CPosted>{kOk});
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->ImagePath(), "");
}

// 257 characters is one over the limit: nothing is posted and one prompt is shown. Exactly 256 is
// accepted and kept in full.
TEST_F(DownloadDialogTest, NameLongerThan256CharactersIsRefused) {
  auto d = Open(1);
  d->SetControlText(1000, std::string(257, 'a'));
  Click(*d, 1);
  EXPECT_TRUE(owner.posted.empty());
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  EXPECT_EQ(m_prompts.shown[0].text, "Please enter no more than 256 characters.");
  d->SetControlText(1000, std::string(256, 'a'));
  Click(*d, 1);
  EXPECT_EQ(owner.posted, std::vector<CPostedList::CPosted>{kOk});
  EXPECT_EQ(d->ImagePath(), std::string(256, 'a'));
}

TEST_F(DownloadDialogTest, BrowseAsksForABinFile) {
  auto d = Open(1);
  // The first browse is answered as cancelled and must leave the box empty. The second supplies a
  // path.
  m_prompts.paths.push_back(std::nullopt);
  m_prompts.paths.push_back("/images/clock.bin");
  Click(*d, 1249);
  EXPECT_EQ(d->ControlText(1000), "");
  Click(*d, 1249);
  ASSERT_EQ(m_prompts.fileRequests.size(), 2u);
  EXPECT_EQ(m_prompts.fileRequests[0].initialName, "*.bin");
  EXPECT_EQ(m_prompts.fileRequests[0].filter, "*.bin");
  EXPECT_EQ(m_prompts.fileRequests[0].defaultExt, "bin");
  EXPECT_EQ(d->ControlText(1000), "/images/clock.bin");
  Click(*d, 1);
  EXPECT_EQ(d->ImagePath(), "/images/clock.bin");
}

// The Cancel button, Escape and the close box each post kCancel once, and none of them hides the
// dialog.
TEST_F(DownloadDialogTest, CancelEscapeAndCloseBoxPostOnlyWhileCancelIsUsable) {
  auto d = Open(1);
  Click(*d, 2);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(d.get(), &escape);
  d->close();
  EXPECT_EQ(owner.posted, (std::vector<CPostedList::CPosted>{kCancel, kCancel, kCancel}));
  EXPECT_TRUE(d->isVisible());  // the owner closes it

  owner.posted.clear();
  // Once Cancel is disabled, Escape and the close box post nothing either.
  d->DisableCancel();
  QApplication::sendEvent(d.get(), &escape);
  d->close();
  EXPECT_TRUE(owner.posted.empty());
}

TEST_F(DownloadDialogTest, EngineDrivesStatusLinesBarsAndInputs) {
  auto d = Open(1);
  d->SetControlText(1000, "/images/a.bin");
  Click(*d, 1);
  // Disabling the inputs greys the name box, Browse (1249) and OK, but Cancel stays usable until
  // DisableCancel.
  d->EnableInputs(false);
  for (int id : {1000, 1249, 1}) EXPECT_FALSE(d->IsControlEnabled(id)) << id;
  EXPECT_TRUE(d->IsControlEnabled(2));
  d->SetCodeStatus("Loading Code : 52%");
  d->SetCodeProgress(52);
  d->SetDataStatus("Loading Data : 0%");
  d->SetDataProgress(0);
  EXPECT_EQ(d->CodeStatus(), "Loading Code : 52%");
  EXPECT_EQ(d->DataStatus(), "Loading Data : 0%");
  EXPECT_EQ(d->CodeProgress(), 52);
  EXPECT_EQ(d->DataProgress(), 0);
  EXPECT_EQ(d->ControlText(1000), "/images/a.bin");
  d->DisableCancel();
  EXPECT_FALSE(d->IsControlEnabled(2));
}
}  // namespace
