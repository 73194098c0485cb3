#pragma once
// The events of one meet, on both sides: the result events and the entry events, each in a
// browser with the commands that set them up (add, change, delete, load the default events, copy
// the events of another meet, and take the entry events over for results).

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "core/domain/meet_events.h"

class QTabWidget;

namespace sk::gui {

class EventWindow;
class RecordBrowser;

class MeetEventsPanel : public QWidget {
    Q_OBJECT
public:
    explicit MeetEventsPanel(std::int64_t meet, QWidget* parent = nullptr);

    // The meet whose events are shown (a new meet gets its key when first saved).
    void setMeet(std::int64_t meet);
    std::int64_t meet() const { return meet_; }

    RecordBrowser* browser(EventSide side) const;
    void reload();
    // Closes the open event windows, each asking about its unsaved changes. False when one of
    // them stays open.
    bool closeEventWindows();

    // The commands, as the buttons run them.
    EventWindow* openEvent(EventSide side, std::int64_t key);  // key 0: a new event
    bool deleteEvent(EventSide side, std::int64_t key);
    // The meet's results (or entries) by event, on `meetEvent` when one is chosen.
    QWidget* openRecording(EventSide side, std::optional<std::int64_t> meetEvent);
    // One athlete's results (or entries) in the meet.
    QWidget* openByName(EventSide side);
    int loadDefaultEvents(EventSide side);
    int copyEventsFrom(EventSide side, std::int64_t fromMeet, const std::optional<std::string>& kind);
    bool copyEntryEventsToResults();
    // Scores the combined event chosen among the result events (a sub-event chooses its combined
    // event), or every combined event of the meet when none is chosen, from the sub-event marks,
    // after asking whether typed points are computed again. Gives the number of results scored,
    // or nothing when cancelled or refused.
    std::optional<int> scoreFromMarks();

private:
    QWidget* sidePage(EventSide side);
    void chooseMeetToCopy(EventSide side);

    std::int64_t meet_;
    QTabWidget* tabs_;
    RecordBrowser* results_ = nullptr;
    RecordBrowser* entries_ = nullptr;
};

}  // namespace sk::gui
