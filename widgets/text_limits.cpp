/*
 * Keeps NUL characters out of text boxes and limits how many characters the user may add, counting
 * code points. A one-line box gets a LineTyping object that is both its validator and its key
 * filter; guarded installs it once, and typingOf later finds it again as a direct child of the
 * box. The multi-line LimitedTextEdit instead overrides its key, input-method and paste handlers.
 * Both paths share the same helpers: characterCount, roomFor, wholeCharacters, typedText and
 * withoutNul.
 */
#include "widgets/text_limits.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace corvanta {

// A surrogate pair counts as one character, and a lone surrogate also counts as one. For example,
// "a" followed by an emoji has size 3 and a count of 2.
int characterCount(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

// Walks the grapheme boundaries and stops before the first cluster that would go past `room`. A
// letter and its combining accent are therefore kept or dropped together.
QString wholeCharacters(const QString& text, int room) {
    if (room <= 0)
        return {};
    if (characterCount(text) <= room)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    int count = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        count += characterCount(text.mid(kept, next - kept));
        if (count > room)
            break;
        kept = next;
    }
    return text.left(kept);
}

// A text already over its limit may have replaced characters but may not grow. With limit 10, 12
// current characters and 3 selected, the room is 12 − 9 = 3. With limit 10, 8 current and none
// selected, the room is 2.
int roomFor(int limit, int current, int selected) {
    return std::max(limit, current) - (current - selected);
}

QString typedText(const QKeyEvent& key, bool multiLine) {
    if (multiLine && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter))
        return QStringLiteral("\n");
    const QString text = key.text();
    if (text.isEmpty())
        return {};
    // The toolkit's own rule for a key that types: control combinations type nothing.
    const QChar first = text.front();
    // Format characters, such as a joiner, are typed even with Control held, because this test
    // comes before the modifier test.
    if (first.category() == QChar::Other_Format)
        return text;
    if (key.modifiers() == Qt::ControlModifier ||
        key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || pair ? text
                                                                                  : QString();
}

QString withoutNul(QString text) {
    text.remove(QChar(0));
    return text;
}

namespace {

// What a one-line box takes: typed keys that do not fit are refused before they reach the
// box; anything added (a key, a paste, a drop, an input method) reaches the validator, which
// sees the edited text with the cursor after what was added, and takes out its NULs and what
// does not fit.
class LineTyping final : public QValidator {
  public:
    LineTyping(QLineEdit* box, std::optional<int> limit)
        : QValidator(box), box_(box), limit_(limit) {
        before_ = box->text();
        // Connected when the box is made, so before any handler of the window: a text the
        // validator changed stays the user's change (the box forgets it was edited then).
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            before_ = text;
            if (changed_) {
                changed_ = false;
                box_->setModified(true);
            }
        });
    }
    void setLimit(int limit) { limit_ = limit; }
    std::optional<int> limit() const { return limit_; }

    // Finds what was added by matching `text` against `before_`. The common head may reach `pos`
    // and no further, and the common tail may start at `pos` and no earlier; the middle is the
    // added part. Example: `before_` is "abcd" with limit 4, and "XY" is pasted after "b" with
    // nothing selected. Then `text` is "abXYcd" and `pos` is 4. Head is 2, and tail is min(2, 2) =
    // 2. The room is roomFor(4, 4, 0) = 0, so `kept` is empty, `text` goes back to "abcd" and
    // `pos` becomes 2.
    State validate(QString& text, int& pos) const override {
        changed_ = false;
        // A text the program puts in the box (its edit history then starts afresh) is kept
        // whole, however long, whatever it holds.
        if (!box_->isModified())
            return Acceptable;
        const int before = characterCount(before_);
        // Measuring against the larger of the limit and the previous count lets an over-long text
        // stay over its limit without being cut.
        const bool fits = !limit_ || characterCount(text) <= std::max(*limit_, before);
        if (fits && !text.contains(QChar(0)))
            return Acceptable;
        qsizetype head = 0;
        const qsizetype most_head = std::min<qsizetype>(pos, before_.size());
        while (head < most_head && text[head] == before_[head])
            ++head;
        // Steps back so that neither the head nor the tail ends inside a surrogate pair.
        if (head > 0 && text[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        const qsizetype most_tail = std::min<qsizetype>(text.size() - pos, before_.size() - head);
        while (tail < most_tail &&
               text[text.size() - 1 - tail] == before_[before_.size() - 1 - tail])
            ++tail;
        if (tail > 0 && text[text.size() - tail].isLowSurrogate())
            --tail;
        const QString added = withoutNul(text.mid(head, text.size() - tail - head));
        const int replaced = characterCount(before_.mid(head, before_.size() - tail - head));
        const QString kept =
            limit_ ? wholeCharacters(added, roomFor(*limit_, before, replaced)) : added;
        const QString edited = text.left(head) + kept + text.right(tail);
        if (edited != text) {
            text = edited;
            // The cursor goes after what was kept, not after what was pasted.
            pos = static_cast<int>(head + kept.size());
            changed_ = true;
        }
        return Acceptable;
    }

  protected:
    // Only a limited, editable box refuses keys here. Returning true eats the key before the box
    // moves its cursor or its selection. A key that fits is passed on, and the validator still
    // checks it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!limit_ || watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly())
            return false;
        const QString typed = withoutNul(typedText(*static_cast<QKeyEvent*>(event), false));
        if (typed.isEmpty())
            return false;
        const int room =
            roomFor(*limit_, characterCount(box_->text()), characterCount(box_->selectedText()));
        return characterCount(typed) > room;  // refused: nothing moves
    }

  private:
    QLineEdit* box_;
    std::optional<int> limit_;
    QString before_;
    mutable bool changed_ = false;
};

// Looking only at direct children keeps guarded from adding a second validator. So limitTyping on
// a box made by createNamed reuses the one already there.
LineTyping* typingOf(const QLineEdit* box) {
    return box->findChild<LineTyping*>(QString(), Qt::FindDirectChildrenOnly);
}

LineTyping* guarded(QLineEdit* box) {
    if (LineTyping* existing = typingOf(box))
        return existing;
    auto* added = new LineTyping(box, std::nullopt);
    box->setValidator(added);
    box->installEventFilter(added);
    return added;
}

}  // namespace

void guardTyping(QLineEdit* box) {
    guarded(box);
}

void limitTyping(QLineEdit* box, int limit) {
    // The box's own length limit would cut a stored text and split characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    guarded(box)->setLimit(limit);
}

int typingLimit(const QLineEdit* box) {
    const LineTyping* typing = typingOf(box);
    // A box that is only guarded, with no limit, reports its own maximum length.
    return typing != nullptr && typing->limit() ? *typing->limit() : box->maxLength();
}

LimitedTextEdit::LimitedTextEdit(QWidget* parent)
    : LimitedTextEdit(std::numeric_limits<int>::max(), parent) {}

LimitedTextEdit::LimitedTextEdit(int limit, QWidget* parent)
    : QPlainTextEdit(parent), limit_(limit) {}

int LimitedTextEdit::room() const {
    return roomFor(limit_, characterCount(toPlainText()),
                   characterCount(textCursor().selectedText()));
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    // In a read-only box `typed` stays empty, so the key is never refused and reaches the base
    // class unchanged.
    const QString typed = isReadOnly() ? QString() : withoutNul(typedText(*event, true));
    if (!typed.isEmpty() && characterCount(typed) > room()) {
        event->accept();  // refused: nothing moves
        return;
    }
    // The key's text keeps a NUL only here, so a copy of the event without it is sent instead. Its
    // acceptance is copied back so that the key still propagates as the base class decided.
    if (!isReadOnly() && event->text().contains(QChar(0))) {
        QKeyEvent clean(event->type(), event->key(), event->modifiers(), withoutNul(event->text()),
                        event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&clean);
        event->setAccepted(clean.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only the committed text is cut. The preedit and the replacement range are passed on as they
    // were.
    const QString kept = wholeCharacters(withoutNul(event->commitString()), room());
    if (kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    // An unchanged text lets the original data through. A cut one is re-sent as plain text only,
    // holding the whole characters that fit.
    const QString text = source->text();
    const QString kept = wholeCharacters(withoutNul(text), room());
    if (kept == text) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const auto cut = std::make_unique<QMimeData>();
    cut->setText(kept);
    QPlainTextEdit::insertFromMimeData(cut.get());
}

}  // namespace corvanta
