#pragma once
// The favourite filters: named selections of team, groups, school year, meet type and dates that
// browsers and reports apply when they open. The heart makes the chosen favourite the default.

#include <optional>
#include <string>
#include <vector>

#include "core/app/session.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"

class QComboBox;
class QLineEdit;

namespace sk::gui {

class RecordBrowser;

class FavoritesWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit FavoritesWindow(QWidget* parent = nullptr);

    RecordBrowser* list() const { return list_; }
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* groupBox() const { return group_; }
    QComboBox* teamBox() const { return team_; }

    // Shows the favourite of that name in the fields (after settling unsaved changes).
    bool showFavorite(const std::string& name);
    void startNew();
    bool removeFavorite();
    // The heart: the favourite in the fields becomes the default; or no default at all.
    bool makeDefault();
    bool clearDefault();

protected:
    bool saveRecord() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFields();
    // Selects the named favourite in the list; its place there, when listed.
    std::optional<std::size_t> selectListed(const std::string& name);

    std::vector<FavoriteFilter> listed_;
    FavoriteFilter favorite_;
    std::optional<std::string> storedName_;  // the favourite's stored name; none for a new one
    Form<FavoriteFilter> form_{favorite_};
    RecordBrowser* list_;
    QLineEdit* name_;
    QComboBox* team_;
    QComboBox* group_;
};

}  // namespace sk::gui
