#pragma once
// The splits of one result: a grid of at least two times, shown as splits or laps, saved together;
// for a relay each row is a leg with its runner, the distance the leg is stored over and whether
// it was saved as the runner's relay leg. Closing asks about unsaved changes.

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "core/domain/splits.h"

class QCheckBox;
class QSpinBox;

namespace sk::gui {

class GridModel;
class RecordingGrid;

class SplitsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplitsWindow(std::int64_t result, QWidget* parent = nullptr);
    ~SplitsWindow() override;

    SplitSheet& sheet() { return sheet_; }
    RecordingGrid* grid() const { return grid_; }
    QSpinBox* countBox() const { return count_; }
    QCheckBox* lapsBox() const { return laps_; }
    bool isRelay() const { return !runners_.empty(); }

    bool save();
    bool saveLeg(int row);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCount();
    void refresh();

    SplitSheet sheet_;
    std::vector<std::string> runners_;  // relays: the runner of each leg ("" for an open leg)
    GridModel* model_;
    RecordingGrid* grid_;
    QSpinBox* count_;
    QCheckBox* laps_;
};

}  // namespace sk::gui
