/*
 * Keeps one help window in a QPointer that reads null once the window, deleted on close, is gone;
 * Show then builds a new one. The window connects its buttons to the browser's history and home,
 * enables Back and Forward from the browser's availability signals, and retitles itself after each
 * page change.
 */
#include "platform/widgets/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/widgets/Bitmaps.h"
#include "res/ResourceIds.h"

namespace {
QPointer<CHelpWindow> g_window;
}

CHelpWindow* CHelpWindow::Current() { return g_window.data(); }

CHelpWindow* CHelpWindow::Show(const QString& indexPage) {
  if (!g_window) g_window = new CHelpWindow();
  // GoTo runs before show, so a window that is already open also returns to the contents page.
  g_window->GoTo(indexPage);
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return g_window.data();
}

CHelpWindow::CHelpWindow() : QWidget(nullptr, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kHelpWindowCaption));
  setWindowIcon(LoadIcon(kIconApp));

  auto* back = new QPushButton(tr("&Back"), this);
  auto* forward = new QPushButton(tr("&Forward"), this);
  auto* contents = new QPushButton(tr("&Contents"), this);
  auto* closeButton = new QPushButton(tr("C&lose"), this);
  back->setEnabled(false);
  forward->setEnabled(false);

  m_browser = new QTextBrowser(this);
  m_browser->setOpenExternalLinks(true);  // web links go to the desktop's browser

  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, m_browser, &QTextBrowser::home);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  // The title becomes the caption, " - " and the page's document title, or the caption alone for
  // an untitled page.
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromLatin1(kHelpWindowCaption)
                                   : QString::fromLatin1(kHelpWindowCaption) + " - " + title);
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);
  resize(760, 620);
  m_browser->setFocus();
}

void CHelpWindow::GoTo(const QString& indexPage) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(indexPage).absoluteFilePath());
  // Asking for the page already loaded goes home and keeps the history; a different index is
  // loaded and the history cleared, so Back cannot reach the previous manual and home() returns to
  // the new index.
  if (m_browser->source() == url) {
    m_browser->home();
  } else {
    m_browser->setSource(url);
    m_browser->clearHistory();
  }
}

void CHelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
