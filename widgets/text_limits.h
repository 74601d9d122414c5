#pragma once

#include <QPlainTextEdit>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace corvanta {

// What the user may put in a text box, by typing, pasting, dropping or through an input
// method; never applied to a text the program puts in a box, which is shown whole and kept.
//
// No box takes a NUL character: it would be stored inside the text, where other programs
// stop reading it ("AB" for "AB\0CDEF"). The other characters of a paste are kept.
//
// Length limits count characters (code points, so a character outside the basic plane counts
// once) and never cut inside one: a key whose character does not fit is refused, the text
// and the cursor staying as they were; a paste keeps the whole characters that fit. A text
// already longer than its limit may be shortened or have characters replaced, never grow.

int characterCount(const QString& text);

// The start of `text` made of at most `room` characters, cut between characters as the
// user sees them (a letter keeps its accents).
QString wholeCharacters(const QString& text, int room);

// How many characters may replace `selected` of the `current` characters of a box
// limited to `limit`.
int roomFor(int limit, int current, int selected);

// The text `key` types into a box, or an empty text for a key that types nothing.
QString typedText(const QKeyEvent& key, bool multiLine);

// `text` without its NUL characters.
QString withoutNul(QString text);

// Keeps NUL out of what is put in `box` (every one-line box made by createNamed has it).
void guardTyping(QLineEdit* box);
// The same, and limits what is typed in `box` to `limit` characters; calling it again
// changes the limit.
void limitTyping(QLineEdit* box, int limit);
// The limit limitTyping gave, else the box's own maximum length.
int typingLimit(const QLineEdit* box);

// The program's multi-line box: it takes no NUL, and at most `limit` characters (a line
// break counts as one), none when not given.
class LimitedTextEdit : public QPlainTextEdit {
  public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);
    explicit LimitedTextEdit(int limit, QWidget* parent = nullptr);
    int limit() const { return limit_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    int room() const;
    int limit_;
};

}  // namespace corvanta
