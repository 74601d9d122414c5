#include "widgets/single_press.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace corvanta {

namespace {

// A button takes the second press of a double-click as a new press and clicks again.
class DoubleClickFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void takeDoubleClickAsOne(QWidget& button) {
    button.installEventFilter(new DoubleClickFilter(&button));
}

}  // namespace corvanta
