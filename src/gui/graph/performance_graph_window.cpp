#include "gui/graph/performance_graph_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/data_watch.h"
#include "gui/graph/performance_graph.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {

PerformanceGraphWindow::PerformanceGraphWindow(std::optional<std::int64_t> athlete, QWidget* parent)
    : QWidget(parent), athletes_(new QComboBox(this)) {
    setWindowTitle(qt(GetLocalString(15252, "Performance Graph")));
    athletes_->setObjectName(QStringLiteral("graphAthlete"));
    athletes_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fillChoices(athletes_, {"ATHLETE", "RESULT"}, [](QComboBox* box) {
        for (const auto& named : athletesWithMarks(session().db()))
            box->addItem(qt(named.name), QVariant::fromValue<qlonglong>(named.key));
    });
    if (athlete) chooseAthlete(*athlete);
    graph_ = new PerformanceGraph(
        [this]() -> std::optional<std::int64_t> {
            const auto key = athletes_->currentData();
            return key.isValid() ? std::optional<std::int64_t>(key.toLongLong()) : std::nullopt;
        },
        this);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(qt(GetLocalString(15253, "&Athlete:")), this);
    label->setBuddy(athletes_);
    top->addWidget(label);
    top->addWidget(athletes_);
    top->addStretch(1);
    auto* close = new QPushButton(qt(GetLocalString(11503, "Close")), this);
    close->setAutoDefault(false);
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(graph_, 1);

    connect(athletes_, &QComboBox::currentIndexChanged, graph_, &PerformanceGraph::reload);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    graph_->reload();
}

bool PerformanceGraphWindow::chooseAthlete(std::int64_t athlete) {
    const int at = athletes_->findData(QVariant::fromValue<qlonglong>(athlete));
    if (at < 0) return false;
    athletes_->setCurrentIndex(at);
    return true;
}

QWidget* openPerformanceGraph() {
    if (athletesWithMarks(session().db()).empty()) {
        showMessage(GetLocalString(15254, "No athlete has marks to draw yet."));
        return nullptr;
    }
    auto* window = new PerformanceGraphWindow;
    showWindow(window, rebuiltBy([] { return new PerformanceGraphWindow; }));
    return window;
}

}  // namespace sk::gui
