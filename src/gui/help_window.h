#pragma once
// The user guide in a window of its own, beside the program's windows: the table of contents on
// the left (every heading of the guide), the guide's text with its pictures on the right.

#include <QWidget>

#include <filesystem>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace sk::gui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const std::filesystem::path& guide, QWidget* parent = nullptr);

    QTreeWidget* contents() const { return contents_; }
    QTextBrowser* text() const { return text_; }

    // Shows the part under the heading of `item`.
    void showHeading(QTreeWidgetItem* item);

private:
    void fillContents();

    QTreeWidget* contents_;
    QTextBrowser* text_;
};

// Help > Contents: the one help window, opened (or brought forward) over `owner`. Says so when the
// guide is missing.
void showUserGuide(QWidget* owner);

}  // namespace sk::gui
