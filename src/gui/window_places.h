#pragma once
// Every kind of window comes back where the person left it: its place and size (and the main
// window's state) are kept in the person's settings, section "Windows", under the window's kind
// (its class name); a list's column widths under the kind followed by "/columns".

#include <QByteArray>
#include <QString>

#include <optional>

class QHeaderView;
class QMdiSubWindow;
class QWidget;

namespace sk::gui {

// The kind of `window` as the settings name it ("sk::gui::AthleteWindow").
QString windowKind(const QWidget* window);

std::optional<QByteArray> savedPlace(const QString& key);
void savePlace(const QString& key, const QByteArray& place);

// Puts a work-area window's frame where its kind was last left (else at a size that shows its
// content), and keeps its place in the settings when it closes.
void keepPlace(QMdiSubWindow* frame, QWidget* window);

// Restores the column widths of a list's header and keeps them when they change.
void keepColumnWidths(QHeaderView* header, const QWidget* owner);

}  // namespace sk::gui
