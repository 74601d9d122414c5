#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <type_traits>
#include <utility>

#include "widgets/text_limits.h"

namespace corvanta {

// A control made as a child of `parent` and named, so that tests and the toolkit find
// it by its name; extra arguments go to its constructor before the parent.
// Every text box is made here, and so takes no NUL character (widgets/text_limits.h): a
// multi-line box must be a LimitedTextEdit.
template <class W, class... Args>
W* createNamed(QWidget* parent, const QString& name, Args&&... args) {
    static_assert(!std::is_base_of_v<QPlainTextEdit, W> || std::is_base_of_v<LimitedTextEdit, W>,
                  "a multi-line box is a LimitedTextEdit");
    static_assert(!std::is_base_of_v<QTextEdit, W>, "a multi-line box is a LimitedTextEdit");
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QLineEdit, W>)
        guardTyping(widget);
    return widget;
}

// The same, placed at `geometry` in its parent.
template <class W, class... Args>
W* placeNamed(QWidget* parent, const QString& name, const QRect& geometry, Args&&... args) {
    W* widget = createNamed<W>(parent, name, std::forward<Args>(args)...);
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace corvanta
