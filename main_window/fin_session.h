#pragma once

class QGuiApplication;

namespace corvanta {

class Echo;

// What the end of the desktop session lets the program do. The launcher adapts the
// application's session manager to it; a test plays a session of its own.
class Session_Bureau {
  public:
    virtual ~Session_Bureau() = default;
    // Asks the session for leave to show windows: true once it is granted.
    virtual bool Interaction_Permise() = 0;
    // The windows shown with that leave are done with: the session goes on ending.
    virtual void Liberer() = 0;
    // The user keeps his work: the end of the session is called off.
    virtual void Annuler() = 0;
};

// Ties the end of the desktop session to the main window: the session's request to save
// reaches Echo::Fin_Session, and the quit it sends once every program has agreed ends the
// program through Echo::Terminer_Session, no window closing on its own to ask again.
void Relier_Fin_Session(QGuiApplication& application, Echo& echo);

}  // namespace corvanta
