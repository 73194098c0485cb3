#pragma once
// Set-up tables edited in place (age groups, divisions): a grid whose cells are ages, texts of a
// stored size or a choice from a fixed list, with commands to add and remove rows.

#include <QStyledItemDelegate>
#include <QTableWidget>

#include <utility>
#include <vector>

namespace sk::gui {

// Ages 0 to 99 typed in a spin box.
class AgeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Texts of at most `size` characters.
class SizedTextDelegate : public QStyledItemDelegate {
public:
    SizedTextDelegate(int size, QObject* parent) : QStyledItemDelegate(parent), size_(size) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int size_;
};

// One of a fixed list of codes, shown by their captions. The cell's edit value is the code.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(std::vector<std::pair<QString, QString>> codesAndCaptions, QObject* parent)
        : QStyledItemDelegate(parent), choices_(std::move(codesAndCaptions)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    std::vector<std::pair<QString, QString>> choices_;
};

// A grid with its columns named and editing on a double click, a typed key or F2.
QTableWidget* makeGrid(const QStringList& captions, QWidget* parent);
// A cell holding `value` (a number or a text), editable unless `editable` is false.
QTableWidgetItem* gridCell(const QVariant& value, bool editable = true);
// A cell with a check box.
QTableWidgetItem* gridCheck(bool checked);

}  // namespace sk::gui
