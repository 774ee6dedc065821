// File -> Print archive, printed to PDF and read back with pdftotext.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <string>
#include <vector>

#include "support/AlarmRecordMaker.h"
#include "main/AlarmPrinter.h"
#include "main/MainDialogTestFixture.h"
#include "res/MenuResource.h"

namespace {

// pdftotext's output of `pdf`: one text per page (pages end with a form feed).
QStringList PdfPages(const std::string& pdf, const QStringList& options = {"-layout"}) {
  QProcess tool;
  // "-" sends the text to standard output instead of a file.
  tool.start(QStringLiteral("pdftotext"),
             QStringList(options) << QString::fromStdString(pdf) << QStringLiteral("-"));
  EXPECT_TRUE(tool.waitForFinished(60000)) << "pdftotext (poppler-utils) must be installed";
  QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QChar('\f'));
  // The form feed that ends the last page leaves an empty piece, which is dropped so the list
  // length equals the page count.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Pages of `pdf`, as pdfinfo counts them.
int PdfPageCount(const std::string& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  EXPECT_TRUE(tool.waitForFinished(60000)) << "pdfinfo (poppler-utils) must be installed";
  // The number after "Pages:" is taken from pdfinfo's output; -1 if there is no such line.
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(tool.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int CountLines(const QString& page, const QString& part) {
  int n = 0;
  for (const QString& line : page.split(QChar('\n')))
    if (line.contains(part)) ++n;
  return n;
}

// Record i carries its number in its alarm type, so lines can be counted and found.
CAlarmRecord Numbered(std::size_t i) {
  const std::string n = std::to_string(i);
  // Only "Event n" differs from record to record; "Clock A" marks each record line for CountLines.
  return Rec({"12/12/26  18:05:09", "12/12/2026  18:05:09  ", "A", "G", "Event " + n, "URG", " ",
              "Clock A"});
}

class AlarmPrinterTest : public CMainDialogFixture {
 protected:
  // The print dialog answers with a PDF file (A4 unless told), as "Print to File (PDF)" does.
  void PrintToPdf(const std::string& pdf, QPageSize page = QPageSize(QPageSize::A4)) {
    // pdf and page are captured by value because the answer runs later, inside the print dialog.
    // IDOK accepts the dialog.
    m_prompts.printAnswer = [pdf, page](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      printer.setPageSize(page);
      return IDOK;
    };
  }
  void FillLog(CAlarmLog& log, std::size_t count) {
    std::vector<CAlarmRecord> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(Numbered(i));
    log.AddAll(std::move(records));
  }
  std::string m_pdf = m_dir.File("listing.pdf");
};

}  // namespace

TEST_F(AlarmPrinterTest, SeventyFiveRecordsAPageAndAFooterOnEachPage) {
  struct CCase {
    std::size_t records;
    std::vector<int> perPage;
  };
  // Each page holds 75 records, and a full last page is followed by one more page with only its
  // footer. So 75 records give {75, 0}, and 0 records still give one page.
  const CCase cases[] = {{0, {0}}, {1, {1}}, {75, {75, 0}}, {76, {75, 1}}, {150, {75, 75, 0}}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.records);
    CAlarmLog log;
    ASSERT_TRUE(log.Open(m_dir.File("table.his")));
    ASSERT_TRUE(log.Clear());
    FillLog(log, c.records);
    PrintToPdf(m_pdf);
    // No message box may appear over the five cases, and the print dialog must be shown exactly
    // once per case.
    ASSERT_TRUE(PrintAlarmArchive(log));

    const QStringList pages = PdfPages(m_pdf);
    ASSERT_EQ(pages.size(), static_cast<int>(c.perPage.size()));
    // next runs across pages, so records must continue in table order from one page to the next.
    std::size_t next = 0;
    for (int p = 0; p < pages.size(); ++p) {
      const QString& page = pages[p];
      EXPECT_TRUE(page.contains("Alarms File : " + QString::fromStdString(log.FileName())));
      EXPECT_TRUE(page.contains(QRegularExpression(
          "PC Date +Clock Date +A/D +Ref +Alarm Type +U/Nu +Id +Clock Name")));
      EXPECT_EQ(CountLines(page, "Clock A"), c.perPage[p]) << "page " << p + 1;
      // The records keep table order, each whole on its line.
      for (int k = 0; k < c.perPage[p]; ++k, ++next)
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral(
            "12/12/26 +18:05:09 +12/12/2026 +18:05:09 +A +G +Event %1 +URG +Clock A\\n").arg(next))))
            << "record " << next;
      // The footer "Page n" is the last text on every page, including a page with no records.
      EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("Page %1").arg(p + 1))) << page.toStdString();
    }
    EXPECT_EQ(next, c.records);
    log.Close();
  }
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_EQ(m_prompts.printDialogs, 5);
}

// Past 255 pages the page number goes on counting.
TEST_F(AlarmPrinterTest, NineteenThousandTwoHundredRecordsReachPage256) {
  CAlarmLog log;
  ASSERT_TRUE(log.Open(m_dir.File("big.his")));
  ASSERT_TRUE(log.Clear());
  // 19200 = 256 × 75, so 256 full pages come out, then an empty 257th. Page 256 holds records 255
  // × 75 = 19125 up to 19199.
  FillLog(log, 19200);
  PrintToPdf(m_pdf);
  ASSERT_TRUE(PrintAlarmArchive(log));
  EXPECT_EQ(PdfPageCount(m_pdf), 257);
  // Only the last two pages are read back: the whole text would take longer than the print.
  const QStringList pages = PdfPages(m_pdf, {"-layout", "-f", "256", "-l", "257"});
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].trimmed().endsWith("Page 256"));
  EXPECT_EQ(CountLines(pages[0], "Clock A"), 75);
  EXPECT_TRUE(pages[0].contains(QRegularExpression("Event 19125 +URG")));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("Event 19199 +URG")));
  EXPECT_TRUE(pages[1].trimmed().endsWith("Page 257"));
  EXPECT_EQ(CountLines(pages[1], "Clock A"), 0);
}

// A page smaller than the layout (A6, landscape letter) gets all of it, smaller.
TEST_F(AlarmPrinterTest, SmallPagesScaleTheListingInsteadOfCuttingIt) {
  CAlarmLog log;
  ASSERT_TRUE(log.Open(m_dir.File("small.his")));
  ASSERT_TRUE(log.Clear());
  FillLog(log, 80);
  // A4 is printed too, as the size the listing fits without scaling.
  for (QPageSize size : {QPageSize(QPageSize::A6), QPageSize(QPageSize::A4)}) {
    SCOPED_TRACE(size.name().toStdString());
    PrintToPdf(m_pdf, size);
    ASSERT_TRUE(PrintAlarmArchive(log));
    // Every word of the listing lies inside its page.
    const QStringList pages = PdfPages(m_pdf, {"-bbox"});
    ASSERT_EQ(pages.size(), 1);  // -bbox writes one HTML document
    const QString& html = pages.front();
    // -bbox gives the page size and the box of each word in the same units, so bounds can be
    // compared directly.
    const QRegularExpression pageBox(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re");
    const auto box = pageBox.match(html);
    ASSERT_TRUE(box.hasMatch());
    const double width = box.captured(1).toDouble(), height = box.captured(2).toDouble();
    int words = 0;
    bool sawFooter = false, sawLastName = false;
    for (auto it = word.globalMatch(html); it.hasNext(); ++words) {
      const auto m = it.next();
      // A word whose right or bottom edge passes the page would have been cut off.
      EXPECT_LE(m.captured(3).toDouble(), width) << m.captured(5).toStdString();
      EXPECT_LE(m.captured(4).toDouble(), height) << m.captured(5).toStdString();
      // "Page" ends the footer and "Name" ends the column header, so seeing both shows the bottom
      // and right edges were printed.
      sawFooter |= m.captured(5) == "Page";
      sawLastName |= m.captured(5) == "Name";
    }
    // The word count floor catches a listing that came out empty or cut short.
    EXPECT_GT(words, 75 * 9);
    EXPECT_TRUE(sawFooter);
    EXPECT_TRUE(sawLastName);
  }
}

TEST_F(AlarmPrinterTest, MenuPrintsTheBoundFileAfterSaveArchiveAs) {
  const std::string archive = m_dir.File("archive.his");
  // One tab-separated archive record, ended by \r\n.
  WriteBytes(archive, "01/02/03  04:05:06\t 1/02/2003   4:05:06  \tA\tG\tGps card\tURG\t \tOld\t\r\n");
  Open();
  m_window->GrantAccess();
  // The answer refuses to save the current log, and the path then supplies the file Save Archive
  // As binds to.
  m_prompts.answers = {IDNO};  // do not save the old file
  m_prompts.paths = {archive};
  m_window->OnCommand(kCmdSaveArchive);
  ASSERT_EQ(m_window->AlarmLog().FileName(), archive);
  m_prompts.shown.clear();

  PrintToPdf(m_pdf);
  m_window->OnCommand(kCmdPrintArchive);
  const QStringList pages = PdfPages(m_pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QString::fromStdString("Alarms File : " + archive)));
  EXPECT_TRUE(pages[0].contains(QRegularExpression("Gps card +URG +Old")));
  // Printing the bound file must raise no message box.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(AlarmPrinterTest, CancelPrintsNothingAndAnUnusablePrinterIsTold) {
  Open();
  m_window->OnCommand(kCmdPrintArchive);  // the scripted user cancels
  EXPECT_EQ(m_prompts.printDialogs, 1);
  EXPECT_TRUE(m_prompts.shown.empty());

  // The output folder does not exist, so the print fails and the user is told with a single MB_OK
  // box.
  PrintToPdf(m_dir.File("no-such-folder/listing.pdf"));
  m_window->OnCommand(kCmdPrintArchive);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Impossible to print"});
  EXPECT_EQ(m_prompts.shown.front().style, static_cast<unsigned>(MB_OK));
}
