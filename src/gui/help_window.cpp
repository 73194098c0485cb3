#include "gui/help_window.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

constexpr int kBlockRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow(const std::filesystem::path& guide, QWidget* parent)
    : QWidget(parent, Qt::Window), contents_(new QTreeWidget), text_(new QTextBrowser) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(qt(GetLocalString(15401, "StrideKeeper Help")));
    contents_->setHeaderHidden(true);
    contents_->setObjectName(QStringLiteral("helpContents"));
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setOpenExternalLinks(true);
    // The guide's pictures and links are found beside it.
    text_->setSource(QUrl::fromLocalFile(qtPath(guide)), QTextDocument::MarkdownResource);

    auto* splitter = new QSplitter;
    splitter->addWidget(contents_);
    splitter->addWidget(text_);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(1000, 700);
    splitter->setSizes({260, 740});

    fillContents();
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showHeading(item); });
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { showHeading(item); });
}

// Every heading of the guide becomes an entry, nested by its level (the title, level 1, is left
// out: the window's caption names the guide).
void HelpWindow::fillContents() {
    std::vector<QTreeWidgetItem*> parents;  // the last entry of each level above the current one
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 2) continue;
        parents.resize(static_cast<std::size_t>(level - 1));
        QTreeWidgetItem* parent = nullptr;
        for (auto it = parents.rbegin(); it != parents.rend() && !parent; ++it) parent = *it;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, block.text());
        item->setData(0, kBlockRole, block.position());
        parents.push_back(item);
    }
    contents_->expandToDepth(0);
}

void HelpWindow::showHeading(QTreeWidgetItem* item) {
    if (!item) return;
    QTextCursor cursor(text_->document());
    cursor.setPosition(item->data(0, kBlockRole).toInt());
    text_->setTextCursor(cursor);
    // The heading at the top of the view, not merely somewhere in it.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    text_->ensureCursorVisible();
}

void showUserGuide(QWidget* owner) {
    static QPointer<HelpWindow> shown;
    if (!shown) {
        const auto guide = paths::userGuide();
        if (guide.empty()) {
            showMessage(GetLocalString(15402, "The user guide was not found."));
            return;
        }
        shown = new HelpWindow(guide, owner);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

}  // namespace sk::gui
