#include "main/AlarmPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>

#include "main/AlarmLog.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
// The layout, in twips (1/1440 inch) from the printable area's top left.
constexpr double kTwipsPerInch = 1440.0;
constexpr int kLeftMargin = 250;
constexpr int kTitleTop = 250;
constexpr int kHeadingsTop = 600;
constexpr int kFirstRecordTop = 1000;
constexpr int kFooterLine = 78;  // in lines below the first record line
// Column k starts kColumnHalfLines[k] half line heights right of the margin.
constexpr std::array<int, kAlarmFieldCount> kColumnHalfLines = {0, 25, 50, 55, 60, 85, 92, 102};
constexpr std::array<const char*, kAlarmFieldCount> kHeadings = {
    "PC Date", "Clock Date", "A/D", "Ref", "Alarm Type", "U/Nu", "Id", "Clock Name"};

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Courier at 9 points; a machine without it gets the nearest monospaced font.
QFont ListingFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(9.0);
  font.setWeight(QFont::Normal);
  return font;
}

// Draws the listing in printer pixels; the painter's scale shrinks it when the page is small.
class CListing {
 public:
  CListing(const CAlarmLog& log, QPrinter& printer)
      : m_log(log), m_printer(printer), m_font(ListingFont()) {}

  bool Print() {
    QPainter painter;
    if (!painter.begin(&m_printer)) return false;
    m_painter = &painter;
    painter.setFont(m_font);
    Measure();
    painter.scale(m_fit, m_fit);

    int page = 1;
    PrintPageTop();
    const std::size_t count = m_log.Count();
    for (std::size_t i = 0; i < count; ++i) {
      const int k = static_cast<int>(i % kAlarmRecordsPerPage);
      const double top = Y(kFirstRecordTop) + k * m_line;
      for (std::size_t j = 0; j < kAlarmFieldCount; ++j)
        Draw(m_columns[j], top, Text(m_log.Field(i, j)));
      if (k == static_cast<int>(kAlarmRecordsPerPage) - 1) {
        PrintFooter(page);
        if (!m_printer.newPage()) {
          painter.end();
          return false;
        }
        ++page;
        PrintPageTop();
      }
    }
    PrintFooter(page);
    return painter.end();
  }

 private:
  double Y(int twips) const { return twips * m_perTwip; }

  void Measure() {
    m_perTwip = m_printer.resolution() / kTwipsPerInch;
    const QFontMetricsF metrics(m_font, &m_printer);
    m_ascent = metrics.ascent();
    // Whole device pixels, as the half line of the column positions is.
    m_line = std::max(2, static_cast<int>(metrics.lineSpacing()));
    const int half = static_cast<int>(m_line) / 2;
    const double x0 = Y(kLeftMargin);
    for (std::size_t j = 0; j < kAlarmFieldCount; ++j) m_columns[j] = x0 + kColumnHalfLines[j] * half;

    // What the layout needs: the widest clock name right of its column, and the footer's line.
    double lastColumn = metrics.horizontalAdvance(QString::fromLatin1(kHeadings.back()));
    for (std::size_t i = 0; i < m_log.Count(); ++i)
      lastColumn = std::max(lastColumn, metrics.horizontalAdvance(Text(m_log.Field(i, kFieldClockName))));
    const double width = std::max(m_columns.back() + lastColumn,
                            x0 + metrics.horizontalAdvance(Title()));
    const double height = Y(kFirstRecordTop) + (kFooterLine + 1) * m_line;
    m_fit = std::min({1.0, m_printer.width() / width, m_printer.height() / height});
  }

  QString Title() const { return QStringLiteral("Alarms File : ") + Text(m_log.FileName()); }

  void PrintPageTop() {
    Draw(m_columns[0], Y(kTitleTop), Title());
    for (std::size_t j = 0; j < kAlarmFieldCount; ++j)
      Draw(m_columns[j], Y(kHeadingsTop), QString::fromLatin1(kHeadings[j]));
  }

  void PrintFooter(int page) {
    Draw(m_columns[0], Y(kFirstRecordTop) + kFooterLine * m_line,
         QStringLiteral("Page %1").arg(page));
  }

  // Text hangs from its top left, as the layout's positions say.
  void Draw(double x, double top, const QString& text) {
    if (!text.isEmpty()) m_painter->drawText(QPointF(x, top + m_ascent), text);
  }

  const CAlarmLog& m_log;
  QPrinter& m_printer;
  QFont m_font;
  QPainter* m_painter = nullptr;
  double m_perTwip = 1.0;
  double m_ascent = 0;
  double m_line = 0;
  double m_fit = 1.0;
  std::array<double, kAlarmFieldCount> m_columns{};
};
}  // namespace

bool PrintAlarmTable(const CAlarmLog& log, QPrinter& printer) {
  return CListing(log, printer).Print();
}

bool PrintAlarmArchive(const CAlarmLog& log) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(kAlarmPrintDocName));
  if (Prompts().PrintDialog(printer) != IDOK) return false;
  if (printer.isValid() && PrintAlarmTable(log, printer)) return true;
  MessageBoxOf(kStrImpossibleToPrint, MB_OK);
  return false;
}
