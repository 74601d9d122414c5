/*
 * Polls every 2 ms for the active modal widget and answers it, so code under test that opens a
 * message box or dialog does not wait for a user. Each message box is recorded in boites and shown
 * to pendant before its button is clicked; suspendre stops and restarts the polling.
 */
#include "tests/support/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QPushButton>

#include "tests/support/application_test.h"

namespace corvanta::test {

MessageBoxAnswerer::MessageBoxAnswerer(std::optional<QMessageBox::StandardButton> reponse)
    : reponse(reponse) {
    Application();
    minuterie_.setInterval(2);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { repondre(); });
    minuterie_.start();
}

void MessageBoxAnswerer::suspendre(bool suspendu) {
    if (suspendu)
        minuterie_.stop();
    else if (!minuterie_.isActive())
        minuterie_.start();
}

void MessageBoxAnswerer::repondre() {
    auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialogue == nullptr || qobject_cast<QProgressDialog*>(dialogue) != nullptr)
        return;
    auto* message = qobject_cast<QMessageBox*>(dialogue);
    if (message == nullptr) {
        dialogue->accept();
        return;
    }
    QStringList textes;
    for (const QAbstractButton* bouton : message->buttons())
        textes << bouton->text();
    const QMessageBox::StandardButton defaut =
        message->defaultButton() != nullptr ? message->standardButton(message->defaultButton())
                                            : QMessageBox::NoButton;
    boites.push_back({message->windowTitle(), message->text(), message->icon(), textes,
                      message->standardButtons(), defaut});
    if (pendant) {
        // A copy is passed, since a reference into boites would dangle if the callback's work
        // makes the vector grow.
        const Boite ouverte = boites.back();
        pendant(ouverte);
    }
    QAbstractButton* bouton = reponse ? message->button(*reponse)
                                      : static_cast<QAbstractButton*>(message->defaultButton());
    // Falls back to the first button when reponse names a button the box lacks or the box has no
    // default; a box with no buttons at all is accepted.
    if (bouton == nullptr && !message->buttons().isEmpty())
        bouton = message->buttons().first();
    if (bouton != nullptr)
        bouton->click();
    else
        message->accept();
}

}  // namespace corvanta::test
