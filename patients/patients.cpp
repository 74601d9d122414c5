// The patient window: its controls, their places and texts, opening and closing.
#include "patients/patients.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>

#include "app/requetes.h"
#include "platform/recordset.h"
#include "widgets/keyed_list.h"
#include "widgets/line_change_guard.h"
#include "widgets/message_boxes.h"
#include "widgets/named_widgets.h"
#include "widgets/text_limits.h"
#include "widgets/toolbar_icons.h"

namespace corvanta {

namespace {

// Builds a named label showing its design text in bold, right-aligned and vertically centred
// unless told otherwise. Appliquer_Libelles later replaces the design text of ten of these labels
// with form 5 texts. Label_Nombre and Numero_Enregistrement are not among them, so they keep what
// is set here.
QLabel* Creer_Label(QWidget* parent, const char* nom, const char* texte_conception,
                    Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter) {
    auto* label = createNamed<QLabel>(parent, nom);
    label->setText(QString::fromUtf8(texte_conception));
    label->setAlignment(alignement);
    QFont police = label->font();
    police.setBold(true);
    label->setFont(police);
    return label;
}

}  // namespace

// Built once, when the program starts, from the shared query text, so every user of this window
// reads the same patient order.
const QString Patients::kRequete_Tous_Patients = Requete_Patients();

// Creer_Controles must run before Placer_Controles, because placing reads the control pointers
// that creation sets; until then they are null. The labels keep their design texts until
// Appliquer_Libelles runs.
Patients::Patients(Etat_Application& etat, QWidget* owner)
    : QWidget(owner, Qt::Window), etat_(etat) {
    setObjectName(QStringLiteral("Patients"));
    setWindowTitle(QStringLiteral("Saisie des Informations Patient"));
    Creer_Controles();
    Placer_Controles();
    resize(kClientWidth, kClientHeight);
}

Patients::~Patients() = default;

// The order here is the row order Placer_Controles uses: entry i goes to y = 8 + i * 22. Adresse2,
// at index 3, is the row without a label. The boxes are null before Creer_Controles, so this is
// only useful after it.
std::array<Patients::Champ, 10> Patients::Champs() const {
    return {{{Nom, "Nom_Patient", 30},
             {Prenom, "Prenom_Patient", 30},
             {Adresse1, "Adresse1_Patient", 50},
             {Adresse2, "Adresse2_Patient", 50},
             {Ville, "Ville_Patient", 50},
             {Code_Postal, "CodePostal_Patient", 10},
             {Tel_Home, "Telephone1_Patient", 30},
             {Tel_Bureau, "Telephone2_Patient", 30},
             {Date_Naissance, "Date_Naissance_Patient", 10},
             {Numero_SS, "NumeroSS_Patient", 20}}};
}

void Patients::Creer_Controles() {
    Liste_Patients = createNamed<KeyedList>(this, "Liste_Patients");
    connect(Liste_Patients, &KeyedList::currentRowChanged, this, [this](int ligne) {
        // The row is -1 when the list is emptied or its selection cleared; only a real line shows
        // a patient.
        if (ligne >= 0)
            Liste_Patients_Click();
    });
    askBeforeLineChange(*Liste_Patients, *this);

    Label_Nom = Creer_Label(this, "Label_Nom", "Nom :");
    Label_Prenom = Creer_Label(this, "Label_Prenom", "Prenom :");
    Label_Adresse = Creer_Label(this, "Label_Adresse", "Adresse :");
    Label_Ville = Creer_Label(this, "Label_Ville", "Ville :");
    Label_Code_Postal = Creer_Label(this, "Label_Code_Postal", "Code postal :");
    Label_Tel_Perso = Creer_Label(this, "Label_Tel_Perso", "Telephone Personnel :");
    Label_Tel_Bur = Creer_Label(this, "Label_Tel_Bur", "Telephone Bureau :");
    Label_Date_Naissance = Creer_Label(this, "Label_Date_Naissance", "Date de Naissance :");
    Label_Num_SS = Creer_Label(this, "Label_Num_SS", "Numéro SS :");
    Label_Commentaire =
        Creer_Label(this, "Label_Commentaire", "Commentaire :", Qt::AlignRight | Qt::AlignTop);

    Nom = createNamed<QLineEdit>(this, "Nom");
    Prenom = createNamed<QLineEdit>(this, "Prenom");
    Adresse1 = createNamed<QLineEdit>(this, "Adresse1");
    Adresse2 = createNamed<QLineEdit>(this, "Adresse2");
    Ville = createNamed<QLineEdit>(this, "Ville");
    Code_Postal = createNamed<QLineEdit>(this, "Code_Postal");
    Tel_Home = createNamed<QLineEdit>(this, "Tel_Home");
    Tel_Bureau = createNamed<QLineEdit>(this, "Tel_Bureau");
    Date_Naissance = createNamed<QLineEdit>(this, "Date_Naissance");
    Numero_SS = createNamed<QLineEdit>(this, "Numero_SS");
    // Each limit comes from the same table as the column name, for example 10 characters for
    // Code_Postal.
    for (const Champ& champ : Champs())
        limitTyping(champ.boite, champ.limite);

    // The comment box takes at most kLongueur_Commentaire (255) characters.
    Commentaire = createNamed<LimitedTextEdit>(this, "Commentaire", kLongueur_Commentaire);
    Commentaire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Commentaire->setTabChangesFocus(true);

    // The search runs on Enter in these nine boxes while criteria are being entered.
    for (QWidget* boite :
         std::initializer_list<QWidget*>{Nom, Prenom, Adresse1, Adresse2, Ville, Code_Postal,
                                         Commentaire, Numero_SS, Date_Naissance}) {
        // This window sees these boxes' keys before they do, through eventFilter. Tel_Home and
        // Tel_Bureau are left out, so Enter there never runs a search.
        boite->installEventFilter(this);
    }

    Toolbar1 = createNamed<QToolBar>(this, "Toolbar1");
    Toolbar1->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setFloatable(false);
    Toolbar1->setMovable(false);
    constexpr std::array<ToolbarIcon, kNombre_Boutons> images{
        ToolbarIcon::ArrowLeft, ToolbarIcon::ArrowRight,  ToolbarIcon::ArrowUp,
        ToolbarIcon::ArrowDown, ToolbarIcon::WritingHand, ToolbarIcon::ValidatedWindow,
        ToolbarIcon::Bin,       ToolbarIcon::Binoculars,  ToolbarIcon::Stop};
    // Buttons are numbered from 1 in their object names and in Toolbar1_ButtonClick, but stored
    // from 0. The loop index is captured by value, so each action keeps its own number; for
    // example, i = 4 is button 5, new.
    for (int i = 0; i < kNombre_Boutons; ++i) {
        QAction* bouton = Toolbar1->addAction(QIcon(drawToolbarIcon(images[i])), QString());
        bouton->setObjectName(QStringLiteral("Toolbar1_Bouton%1").arg(i + 1));
        connect(bouton, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
        Boutons[i] = bouton;
    }

    // Numero_Enregistrement starts empty; the record number is written into it later.
    Label_Nombre = Creer_Label(this, "Label_Nombre", "N°:", Qt::AlignLeft | Qt::AlignVCenter);
    Numero_Enregistrement =
        Creer_Label(this, "Numero_Enregistrement", "", Qt::AlignLeft | Qt::AlignVCenter);

    // Each setTabOrder puts `suivant` right after `precedent`, so Tab runs through the boxes in
    // display order, then the comment, the list and the toolbar.
    QWidget* precedent = Nom;
    for (QWidget* suivant : std::initializer_list<QWidget*>{
             Prenom, Adresse1, Adresse2, Ville, Code_Postal, Tel_Home, Tel_Bureau, Date_Naissance,
             Numero_SS, Commentaire, Liste_Patients, Toolbar1}) {
        setTabOrder(precedent, suivant);
        precedent = suivant;
    }
}

// Places in pixels (15 twips each); nothing moves when the window is resized.
void Patients::Placer_Controles() {
    Liste_Patients->setGeometry(8, 8, 162, 300);
    // The null entry at index 3 is Adresse2's row, which shares the single Adresse label on the
    // row above.
    const std::array<QLabel*, 10> labels{Label_Nom,       Label_Prenom,  Label_Adresse,
                                         nullptr,         Label_Ville,   Label_Code_Postal,
                                         Label_Tel_Perso, Label_Tel_Bur, Label_Date_Naissance,
                                         Label_Num_SS};
    constexpr int kX_Label = 174, kLargeur_Label = 128, kX_Boite = 306, kLargeur_Boite = 288;
    constexpr int kPas = 22, kHauteur = 20;
    const auto champs = Champs();
    for (std::size_t i = 0; i < champs.size(); ++i) {
        // For example, i = 9 (Numero_SS) gives y = 8 + 198 = 206.
        const int y = 8 + static_cast<int>(i) * kPas;
        if (labels[i] != nullptr)
            labels[i]->setGeometry(kX_Label, y, kLargeur_Label, kHauteur);
        champs[i].boite->setGeometry(kX_Boite, y, kLargeur_Boite, kHauteur);
    }
    // The comment row comes after the ten box rows: y = 8 + 220 = 228. Its label sits 3 pixels
    // lower, facing the first line of the 58-pixel box.
    const int y_commentaire = 8 + 10 * kPas;
    Label_Commentaire->setGeometry(kX_Label, y_commentaire + 3, kLargeur_Label, kHauteur);
    Commentaire->setGeometry(kX_Boite, y_commentaire, kLargeur_Boite, 58);

    const QSize taille_barre = Toolbar1->sizeHint();
    // The toolbar is anchored at its natural size to the bottom-right corner, 8 pixels from the
    // right and 6 from the bottom. For a hint width w, x = 602 - 8 - w.
    Toolbar1->setGeometry(kClientWidth - 8 - taille_barre.width(),
                          kClientHeight - 6 - taille_barre.height(), taille_barre.width(),
                          taille_barre.height());
    // The counter sits under the list, which ends at y = 308.
    Label_Nombre->setGeometry(8, 322, 28, kHauteur);
    Numero_Enregistrement->setGeometry(38, 322, 90, kHauteur);
}

void Patients::Appliquer_Libelles() {
    const Libelles& libelle = etat_.Libelle;
    setWindowTitle(libelle(5, 15));
    // Unlike Placer_Controles, this array has no gap. Label i takes form 5 text i + 1, so
    // Label_Adresse gets text 3 and Label_Commentaire text 10; the title is text 15.
    const std::array<QLabel*, 10> labels{
        Label_Nom,       Label_Prenom,  Label_Adresse,        Label_Ville,  Label_Code_Postal,
        Label_Tel_Perso, Label_Tel_Bur, Label_Date_Naissance, Label_Num_SS, Label_Commentaire};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(libelle(5, static_cast<int>(i) + 1));
    }
}

void Patients::Ouvrir() {
    // An open window is only brought forward, so Form_Load never reloads over work typed in it.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Form_Load();
    const QWidget* proprietaire = parentWidget();
    QRect cadre = frameGeometry();
    // The window is centred on a visible owner, else on the primary screen. With neither, it keeps
    // its last position.
    if (proprietaire != nullptr && proprietaire->isVisible()) {
        cadre.moveCenter(proprietaire->frameGeometry().center());
    } else if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        cadre.moveCenter(ecran->availableGeometry().center());
    }
    move(cadre.topLeft());
    show();
    raise();
    activateWindow();
}

void Patients::closeEvent(QCloseEvent* event) {
    // Refusing keeps the window open with the typed work untouched; Form_Unload runs only once
    // closing is accepted.
    if (!Abandon_Accepte()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

void Patients::Form_Unload() {
    // With no callback set, closing does nothing more.
    if (!Apres_Fermeture)
        return;
    try {
        Apres_Fermeture();
    } catch (const Error& erreur) {
        // The message is parented to the owner rather than to this window, which is closing.
        showErrorBox(parentWidget(), etat_.Libelle, erreur);
    }
}

bool Patients::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        // The key that ran a search goes no further: a line break would land in the
        // comment of the patient found.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && Critere_KeyPress(13)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Being noreturn, it lets Base and Table dereference right after their check with no other exit.
[[noreturn]] void Objet_Absent() {
    throw Error(91, "Corvanta", "Object variable or With block variable not set");
}

}  // namespace

platform::Database& Patients::Base() const {
    // With no open database, Error 91 is thrown instead of a null pointer being dereferenced.
    if (!etat_.Base_Donnees)
        Objet_Absent();
    return *etat_.Base_Donnees;
}

platform::Recordset& Patients::Table() const {
    // The same check for the patients recordset: Error 91 when it is absent.
    if (!etat_.Table_Patients)
        Objet_Absent();
    return *etat_.Table_Patients;
}

void Patients::Erreur(const Error& erreur) {
    // Unlike Form_Unload, this message is parented to this window, which stays open.
    showErrorBox(this, etat_.Libelle, erreur);
}

}  // namespace corvanta
