#include "main_window/fin_session.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include "main_window/echo.h"

namespace corvanta {

namespace {

#if QT_CONFIG(sessionmanager)
class Session_Qt final : public Session_Bureau {
  public:
    explicit Session_Qt(QSessionManager& session) : session_(session) {}
    bool Interaction_Permise() override { return session_.allowsInteraction(); }
    void Liberer() override { session_.release(); }
    void Annuler() override { session_.cancel(); }

  private:
    QSessionManager& session_;
};
#endif

// The session's last word is a quit sent to the application, which would otherwise close
// every window one by one, each asking about its typing again where nothing may be shown.
class Filtre_Fin_Session final : public QObject {
  public:
    Filtre_Fin_Session(QGuiApplication& application, Echo& echo)
        : QObject(&echo), application_(application), echo_(echo) {}

  protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override {
        if (cible != &application_ || evenement->type() != QEvent::Quit)
            return false;
        echo_.Terminer_Session();
        return true;
    }

  private:
    QGuiApplication& application_;
    Echo& echo_;
};

}  // namespace

void Relier_Fin_Session(QGuiApplication& application, Echo& echo) {
#if QT_CONFIG(sessionmanager)
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, &echo,
        [&echo](QSessionManager& session) {
            Session_Qt bureau(session);
            echo.Fin_Session(bureau);
        },
        Qt::DirectConnection);
#endif
    application.installEventFilter(new Filtre_Fin_Session(application, echo));
}

}  // namespace corvanta
