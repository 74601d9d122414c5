#pragma once

class QWidget;

namespace corvanta {

// Makes a double-click on `button` one press: the second click of the pair reaches it no
// more, so a button that deletes acts once however fast the user clicks.
void takeDoubleClickAsOne(QWidget& button);

}  // namespace corvanta
