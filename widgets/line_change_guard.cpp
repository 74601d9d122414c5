#include "widgets/line_change_guard.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace corvanta {

namespace {

class LineChangeGuard : public QObject {
  public:
    LineChangeGuard(QAbstractItemView& list, std::function<bool()> workToLose,
                    std::function<bool()> letGo)
        : QObject(&list),
          list_(list),
          viewport_(list.viewport()),
          workToLose_(std::move(workToLose)),
          letGo_(std::move(letGo)) {}

    // Only pointers are compared before an input event: the list is asked nothing while it
    // is being destroyed and its viewport still sends events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_)
            return mouse(event) || QObject::eventFilter(watched, event);
        if (watched == &list_ && event->type() == QEvent::KeyPress && workToLose_())
            return keyPress(event);
        return QObject::eventFilter(watched, event);
    }

  private:
    // True when a press or a drag would make another line current and the user keeps his
    // work.
    bool refused(const QMouseEvent& event) {
        const QModelIndex line = list_.indexAt(event.position().toPoint());
        return line.isValid() && line != list_.currentIndex() && workToLose_() && !letGo_();
    }

    // A press, or a drag from the current line, onto another line asks first. Once refused,
    // the rest of that gesture never reaches the view: the release would select the line
    // under it.
    bool mouse(QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                refusing_ = refused(*static_cast<QMouseEvent*>(event));
                return refusing_;
            case QEvent::MouseMove: {
                const auto& move = *static_cast<QMouseEvent*>(event);
                if (move.buttons() == Qt::NoButton)
                    refusing_ = false;
                else if (!refusing_)
                    refusing_ = refused(move);
                return refusing_;
            }
            case QEvent::MouseButtonRelease: {
                const bool swallow = refusing_;
                refusing_ = false;
                return swallow;
            }
            default:
                return false;
        }
    }

    // The key goes to the view with its selection's signals held: a line it moves to is
    // undone at once and chosen again, signals and all, only once the user lets go.
    bool keyPress(QEvent* event) {
        QItemSelectionModel& selection = *list_.selectionModel();
        const QPersistentModelIndex before = list_.currentIndex();
        QPersistentModelIndex after;
        {
            const QSignalBlocker held(selection);
            static_cast<QObject&>(list_).event(event);
            after = list_.currentIndex();
            if (after != before)
                selection.setCurrentIndex(before, QItemSelectionModel::ClearAndSelect);
        }
        list_.viewport()->update();
        if (after == before)
            return event->isAccepted();
        if (letGo_())
            selection.setCurrentIndex(after, QItemSelectionModel::ClearAndSelect);
        return true;
    }

    QAbstractItemView& list_;
    const QObject* viewport_;
    std::function<bool()> workToLose_;
    std::function<bool()> letGo_;
    bool refusing_ = false;
};

}  // namespace

void askBeforeLineChange(QAbstractItemView& list, std::function<bool()> workToLose,
                         std::function<bool()> letGo) {
    auto* guard = new LineChangeGuard(list, std::move(workToLose), std::move(letGo));
    list.installEventFilter(guard);
    list.viewport()->installEventFilter(guard);
}

}  // namespace corvanta
