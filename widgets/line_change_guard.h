#pragma once

#include <functional>

class QAbstractItemView;

namespace corvanta {

// Guards what a window shows beside a list of records against a change of line by mouse or
// key: while `workToLose` says typed work would be lost, `letGo` is asked (and gives the work
// up when the user agrees) before another line becomes current; false leaves the current line,
// the selection and the window as they were. A view whose line changed under a question would
// still select the line pressed, dragged to or moved to by key once the question is answered:
// so a press or a drag is asked about before the view sees it (a refused gesture never reaches
// it), and a key is tried with the selection's signals held, undone, and done again only when
// the user lets the work go. A change made by the program goes straight to the list's handler.
void askBeforeLineChange(QAbstractItemView& list, std::function<bool()> workToLose,
                         std::function<bool()> letGo);

// The same for a window that says whether typed work would be lost (`Saisie_A_Perdre`), asks
// whether it may go (`Abandon_Accepte`) and then forgets it (`Oublier_Saisie`).
template <class Window>
void askBeforeLineChange(QAbstractItemView& list, Window& window) {
    askBeforeLineChange(
        list, [&window] { return window.Saisie_A_Perdre(); },
        [&window] {
            if (!window.Abandon_Accepte())
                return false;
            window.Oublier_Saisie();
            return true;
        });
}

}  // namespace corvanta
