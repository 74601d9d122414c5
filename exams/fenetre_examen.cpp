// The exam-window skeleton: controls, life, toolbars, the exam list and navigation.
#include "exams/fenetre_examen.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "app/requetes.h"
#include "exams/icones_examen.h"
#include "platform/database.h"
#include "platform/recordset.h"
#include "report/report_texts.h"
#include "widgets/curve_view.h"
#include "widgets/keyed_lines.h"
#include "widgets/line_change_guard.h"
#include "widgets/message_boxes.h"
#include "widgets/named_widgets.h"
#include "widgets/patient_choice.h"
#include "widgets/text_limits.h"
#include "widgets/window_placement.h"

namespace corvanta {

namespace {

// The form of the texts every exam window shares.
constexpr int kForm_Commun = 4;

// An exam's list line: name, given name and number as lists show it, joined by blanks in one
// allocation (a list holds thousands).
QString Ligne_Liste(const QString& nom, const QString& prenom, const QString& numero) {
    const QString numero_affiche = Fenetre_Examen::Format_Numero(numero);
    QString ligne;
    // The reserve counts the two blanks: "DUPONT", "Jean" and "07" need 6 + 4 + 2 + 2 = 14
    // characters, so the appends never grow the buffer.
    ligne.reserve(nom.size() + prenom.size() + numero_affiche.size() + 2);
    return ligne.append(nom).append(u' ').append(prenom).append(u' ').append(numero_affiche);
}

}  // namespace

// Fields are filled in declaration order (name, kind, control, detail); options stay empty,
// option_detail stays -1 and the group stays null.
Colonne_Examen Colonne_Coche(const char* nom, QCheckBox* coche, QWidget* detail) {
    return {QLatin1String(nom), Colonne_Examen::Genre::Coche, coche, detail};
}

Colonne_Examen Colonne_Liste(const char* nom, QComboBox* liste) {
    return {QLatin1String(nom), Colonne_Examen::Genre::Liste, liste};
}

Colonne_Examen Colonne_Texte(const char* nom, QWidget* boite) {
    return {QLatin1String(nom), Colonne_Examen::Genre::Texte, boite};
}

// The control stays null for options: the buttons live in `options`, and Declarer_Colonnes later
// builds the group from them.
Colonne_Examen Colonne_Options(const char* nom, std::vector<QRadioButton*> options, QWidget* detail,
                               int option_detail) {
    return {QLatin1String(nom), Colonne_Examen::Genre::Options, nullptr, detail, std::move(options),
            option_detail};
}

Fenetre_Examen::Fenetre_Examen(Fenetre_Principale& principale, Etat_Application& etat,
                               Profil_Examen profil)
    : QDialog(nullptr), principale_(principale), etat_(etat), profil_(std::move(profil)) {
    setModal(false);
    setWindowIcon(Icone_Examen(5));
    // Controls are built before any connection is made, since the connections take their pointers.
    Construire_Commun();
    Connecter_Commun();
    // The report routines capture this and read the profile when called; left empty, they keep
    // buttons 8 and 9 disabled in Form_Load and Etat_Bouton_Export.
    if (profil_.page_export != nullptr)
        Exporter_Compte_Rendu = [this] { Exporter_Image(profil_.page_export); };
    if (profil_.page_imprimee)
        Imprimer_Compte_Rendu = [this] { Imprimer_Page(*profil_.page_imprimee); };
}

Fenetre_Examen::~Fenetre_Examen() = default;

void Fenetre_Examen::Construire_Commun() {
    // A generic lambda: one helper makes each kind of control as a named child of the window and
    // stores it in the member passed by reference.
    auto creer = [this]<class W>(W*& controle, const char* nom) {
        controle = createNamed<W>(this, QLatin1String(nom));
    };
    creer(Liste_Examens, "Liste_Examens");
    // Thousands of one-line entries: laid out without measuring each one.
    Liste_Examens->setUniformItemSizes(true);
    creer(Label_Patient, "Label_Patient");
    creer(Texte_Nom_Patient, "Texte_Nom_Patient");
    creer(Combo_Nom_Patient, "Combo_Nom_Patient");
    Combo_Nom_Patient->hide();
    creer(Texte_Num_Examen, "Texte_Num_Examen");
    creer(Label_Envoye, "Label_Envoye");
    creer(Texte_Docteur_Patient, "Texte_Docteur_Patient");
    limitTyping(Texte_Docteur_Patient, 49);
    creer(Label_Conclusions, "Label_Conclusions");
    creer(Texte_Examen_Compatible, "Texte_Examen_Compatible");
    limitTyping(Texte_Examen_Compatible, 199);
    creer(Label_Medecin, "Label_Medecin");
    Label_Medecin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    creer(Toolbar1, "Toolbar1");
    Toolbar1->setIconSize(QSize(32, 32));
    // Action i carries icon i + 1, so array index i is button i + 1; Form_Load relies on this when
    // it reaches button 8 at index 7 and button 9 at index 8.
    for (int i = 0; i < kNombre_Boutons; ++i) {
        Toolbar1_Boutons[i] = Toolbar1->addAction(Icone_Examen(i + 1), QString());
        Toolbar1_Boutons[i]->setObjectName(QStringLiteral("Toolbar1_Bouton%1").arg(i + 1));
    }
    creer(Toolbar2, "Toolbar2");
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An exclusive group keeps at most one doctor checked: checking one from Form_Load unchecks
    // the others.
    auto* groupe = new QActionGroup(Toolbar2);
    groupe->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        Toolbar2_Boutons[i] = Toolbar2->addAction(QString::number(i + 1));
        Toolbar2_Boutons[i]->setObjectName(QStringLiteral("Toolbar2_Bouton%1").arg(i + 1));
        Toolbar2_Boutons[i]->setCheckable(true);
        groupe->addAction(Toolbar2_Boutons[i]);
    }
    // The timer does nothing until Charger_Et_Afficher starts it after the set-up; its single tick
    // then shows the selected line's exam.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
}

void Fenetre_Examen::Connecter_Commun() {
    for (int i = 0; i < kNombre_Boutons; ++i) {
        // Each click passes its 1-based button number and runs inside Proteger, so an Error from a
        // handler never leaves a Qt slot.
        connect(Toolbar1_Boutons[i], &QAction::triggered, this,
                [this, i] { Proteger([this, i] { Toolbar1_ButtonClick(i + 1); }); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(Toolbar2_Boutons[i], &QAction::triggered, this,
                [this, i] { Proteger([this, i] { Toolbar2_ButtonClick(i + 1); }); });
    }
    connect(Timer1, &QTimer::timeout, this, [this] { Proteger([this] { Timer1_Timer(); }); });
    connect(Liste_Examens, &QListWidget::currentRowChanged, this,
            [this] { Proteger([this] { Liste_Examens_Click(); }); });
    askBeforeLineChange(*Liste_Examens, *this);
    connect(Combo_Nom_Patient, &QComboBox::currentIndexChanged, this,
            [this] { Proteger([this] { Combo_Nom_Patient_Click(); }); });
}

// Only Error is caught here; any other exception still leaves the handler.
void Fenetre_Examen::Proteger(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& erreur) {
        showErrorBox(this, libelle(), erreur, form());
    }
}

void Fenetre_Examen::Declarer_Colonnes(std::vector<Colonne_Examen> colonnes) {
    colonnes_ = std::move(colonnes);
    // Each option's id in its group is its index, so checkedId() gives the stored value directly,
    // and -1 while none is chosen.
    for (Colonne_Examen& colonne : colonnes_) {
        if (colonne.genre == Colonne_Examen::Genre::Options) {
            colonne.groupe = new QButtonGroup(this);
            for (int i = 0; i < static_cast<int>(colonne.options.size()); ++i)
                colonne.groupe->addButton(colonne.options[i], i);
        }
        // Detail links are made after the group exists, since Lier_Detail reads the option
        // buttons.
        if (colonne.detail != nullptr)
            Lier_Detail(colonne);
    }
}

void Fenetre_Examen::Declarer_Echogramme(Echogramme_Examen echogramme) {
    // The echogram's side is its declaration order: the first declared is 0, the next 1. Handlers
    // capture this index and the combo pointer, never a reference into the vector, which may
    // reallocate.
    const int cote = static_cast<int>(echogrammes_.size());
    QComboBox* combo = echogramme.combo;
    combo->setEditable(true);
    guardTyping(combo->lineEdit());
    // NoInsert: pressing Enter after typing never adds the typed text as a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    echogrammes_.push_back({std::move(echogramme), {}, {}});
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, cote] { Proteger([this, cote] { Combo_Echogramme_Click(cote); }); });
    // Choosing the entry already chosen draws it again with the filters of the moment
    // (a changed entry is then drawn twice, the same picture).
    connect(combo, &QComboBox::activated, this,
            [this, cote] { Proteger([this, cote] { Combo_Echogramme_Click(cote); }); });
    // textEdited fires only for the user's typing, not for setEditText, so the restore below does
    // not run this handler again.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo, cote] {
        // Typed text chooses no entry.
        {
            // The blocker keeps the index reset from calling Combo_Echogramme_Click; the text is
            // saved first and put back because dropping the entry may clear the edit text.
            const QSignalBlocker bloque(combo);
            const QString texte = combo->currentText();
            combo->setCurrentIndex(-1);
            combo->setEditText(texte);
        }
        Proteger([this, cote] { Combo_Echogramme_Change(cote); });
    });
}

void Fenetre_Examen::Lier_Detail(Colonne_Examen& colonne) {
    // Hidden first, so the detail matches an unticked box or unchosen option until a toggle
    // arrives.
    colonne.detail->hide();
    QAbstractButton* bouton = nullptr;
    if (colonne.genre == Colonne_Examen::Genre::Coche)
        bouton = static_cast<QCheckBox*>(colonne.controle);
    else if (colonne.option_detail >= 0 &&
             colonne.option_detail < static_cast<int>(colonne.options.size()))
        bouton = colonne.options[colonne.option_detail];
    // An option_detail outside the options, or a list or text column, gets no link here: its
    // detail stays hidden.
    if (bouton != nullptr)
        connect(bouton, &QAbstractButton::toggled, colonne.detail, &QWidget::setVisible);
}

void Fenetre_Examen::Montrer_Detail(const Colonne_Examen& colonne) {
    // Reads the present state instead of waiting for a toggle, so it also sets the detail right
    // after a change that emitted no signal.
    if (colonne.detail == nullptr)
        return;
    if (colonne.genre == Colonne_Examen::Genre::Coche)
        colonne.detail->setVisible(static_cast<QCheckBox*>(colonne.controle)->isChecked());
    else if (colonne.genre == Colonne_Examen::Genre::Options)
        colonne.detail->setVisible(colonne.option_detail >= 0 &&
                                   colonne.groupe->checkedId() == colonne.option_detail);
}

bool Fenetre_Examen::Sert_Type(int type) const {
    return std::find(profil_.types.begin(), profil_.types.end(), type) != profil_.types.end();
}

bool Fenetre_Examen::Est_Charge() const {
    return charge_;
}

void Fenetre_Examen::Charger_Et_Afficher() {
    // charge_ is cleared by closeEvent, so each opening after a close runs Form_Load and the start
    // timer again; a window already loaded is only brought forward.
    if (!charge_) {
        charge_ = true;
        // deja_montre_ is never cleared in this code, so the window is centred on its first
        // showing only and later keeps the place it was left at.
        if (!deja_montre_) {
            deja_montre_ = true;
            centreOnScreen(*this);
        }
        // The timer starts only after the set-up, so its tick sees the filled list.
        Form_Load();
        Timer1->start();
    }
    show();
    raise();
    activateWindow();
}

// The empty override keeps QDialog from hiding the window on Escape; closing goes only through
// closeEvent.
void Fenetre_Examen::reject() {}

std::vector<platform::Value> Fenetre_Examen::Etat_Saisie() const {
    // The order is fixed: patient entry, number, doctor, compatibility text, then index and text
    // of each echogram, then each column's value, so two snapshots compare entry by entry.
    std::vector<platform::Value> etat{Combo_Nom_Patient->currentIndex(), Texte_Num_Examen->text(),
                                      Texte_Docteur_Patient->text(),
                                      Texte_Examen_Compatible->text()};
    for (const Echogramme& e : echogrammes_) {
        etat.emplace_back(e.combo->currentIndex());
        etat.emplace_back(e.combo->currentText());
    }
    for (const Colonne_Examen& colonne : colonnes_)
        etat.push_back(Valeur_Colonne(colonne));
    return etat;
}

bool Fenetre_Examen::Saisie_A_Perdre() const {
    // A new exam is compared with the snapshot it began with; a stored exam asks the shown-row
    // tracker whether any field changed.
    if (Mode_Nouvel_Examen != 0)
        return Etat_Saisie() != saisie_initiale_;
    return !affiche_.changed().empty();
}

bool Fenetre_Examen::Abandon_Accepte() {
    if (!Saisie_A_Perdre())
        return true;
    const bool nouvel = Mode_Nouvel_Examen != 0;
    // The question is about this window's exam: it stands in front while asked.
    raise();
    // Texts 155 and 156 of form 4 ask about a new exam; 136 and 137 about changes to the exam
    // shown.
    return confirm(this, libelle()(kForm_Commun, nouvel ? 155 : 136),
                   libelle()(kForm_Commun, nouvel ? 156 : 137));
}

void Fenetre_Examen::Oublier_Saisie() {
    Mode_Nouvel_Examen = 0;
    // Clearing affichage_complet_ keeps the row from being rewritten until a display has completed
    // again.
    affiche_.forget();
    affichage_complet_ = false;
}

void Fenetre_Examen::closeEvent(QCloseEvent* evenement) {
    // Ignoring the event leaves the window open with the typed work intact.
    if (!Abandon_Accepte()) {
        evenement->ignore();
        return;
    }
    // Closing ends a new exam: a later validation cannot add it twice.
    Oublier_Saisie();
    // Stopping the timer keeps a pending tick from redisplaying in a closed window; clearing
    // charge_ makes the next opening run the set-up.
    Timer1->stop();
    charge_ = false;
    evenement->accept();
    // Fermee runs last, after acceptance, with the window's state already reset.
    if (Fermee)
        Fermee(*this);
}

void Fenetre_Examen::Form_Load() {
    // No exam was shown before this set-up.
    examen_affiche_.reset();
    affichage_complet_ = false;
    Suivre_Saisie_Permise();
    try {
        // Filling the list leaves the recordset on its first row, so the search for the current
        // patient's exam must come after it.
        Remplir_Liste_Examens();
        Remplir_Combo_Nom_Patient();
        Appliquer_Libelles();
        // Tooltips take texts 52 to 61 of the profile's form: button n gets 51 + n.
        for (int n = 1; n <= kNombre_Boutons; ++n)
            Toolbar1_Boutons[n - 1]->setToolTip(libelle()(form(), 51 + n));

        platform::Recordset& examens = *etat_.Table_Examens;
        // Searched only with exams and a current patient name; a patient without an exam falls
        // back on the first row.
        if (examens.recordCount() != 0 && !etat_.Nom_Patient_Courant.isEmpty()) {
            examens.findFirst(QStringLiteral("\"Code_ Patient\" = ?"),
                              {etat_.Code_Patient_Courant});
            if (examens.noMatch())
                examens.moveFirst();
        }
        // Index 7 is button 8, print: enabled only when a print routine was set.
        Toolbar1_Boutons[7]->setEnabled(static_cast<bool>(Imprimer_Compte_Rendu));
        Etat_Bouton_Export();
        // Only doctors 1 to 3 check a button; any other value leaves the doctor buttons as they
        // stand.
        if (etat_.Medecin_Courant >= 1 && etat_.Medecin_Courant <= 3)
            Toolbar2_Boutons[etat_.Medecin_Courant - 1]->setChecked(true);
        Afficher_Examen();
    } catch (const Error& erreur) {
        showErrorBox(this, libelle(), erreur, form());
    }
}

void Fenetre_Examen::Etat_Bouton_Export() {
    // Index 8 is button 9, export.
    Toolbar1_Boutons[8]->setEnabled(
        static_cast<bool>(Exporter_Compte_Rendu) &&
        !report::isProgramFolder(etat_.Repertoire_Export, etat_.Repertoire_Programme));
}

void Fenetre_Examen::Timer1_Timer() {
    Timer1->stop();
    // The exam is shown again only while showing it loses nothing typed since.
    if (!Saisie_A_Perdre())
        Liste_Examens_Click();
}

void Fenetre_Examen::Toolbar1_ButtonClick(int bouton) {
    // Buttons 1 to 4 step, 5 starts a new exam, 6 validates, 7 cancels a new exam or deletes the
    // shown one, 8 prints, 9 exports, 10 closes; other numbers do nothing.
    switch (bouton) {
        case 1:
        case 2:
        case 3:
        case 4:
            Deplacer(bouton);
            break;
        case 5:
            // A new exam starts only after the user lets any typed work go.
            if (Abandon_Accepte())
                Nouvel_Examen();
            break;
        case 6:
            Valider_Examen();
            break;
        case 7:
            if (Mode_Nouvel_Examen != 0) {
                // The new exam is given up as a step gives it up: typing only once the user
                // says so.
                if (Abandon_Accepte() && Mode_Nouvel_Examen != 0) {
                    Mode_Nouvel_Examen = 0;
                    Afficher_Examen();
                }
            } else {
                Supprimer_Examen();
            }
            break;
        case 8:
            if (Imprimer_Compte_Rendu)
                Imprimer_Compte_Rendu();
            break;
        case 9:
            if (Exporter_Compte_Rendu)
                Exporter_Compte_Rendu();
            break;
        case 10:
            // close() goes through closeEvent, so button 10 asks just as the close box does.
            close();
            break;
        default:
            break;
    }
}

bool Fenetre_Examen::Placer_Pour_Pas(int bouton) {
    platform::Recordset& examens = *etat_.Table_Examens;
    if (examens.recordCount() == 0)
        return false;
    // Steps go from the exam on screen, wherever other windows left the shared set.
    if (examen_affiche_ && !examens.moveToKey(*examen_affiche_))
        examens.moveFirst();
    // Positions start at 0: with 5 exams, button 1 needs position 1 or more and button 2 at most
    // 3, so at position 4 button 2 has no step; a negative position gives no step either way.
    // Buttons 3 and 4 always have one.
    const int position = examens.absolutePosition();
    if (bouton == 1)
        return position >= 1;
    if (bouton == 2)
        return position >= 0 && position + 1 < Nombre_Examens;
    return true;
}

void Fenetre_Examen::Deplacer(int bouton) {
    if (!Placer_Pour_Pas(bouton))
        return;
    // Asked only for a step that is taken; other windows may move the shared set meanwhile.
    if (Saisie_A_Perdre() && (!Abandon_Accepte() || !Placer_Pour_Pas(bouton)))
        return;
    // Moving away from a new exam abandons it.
    Mode_Nouvel_Examen = 0;
    platform::Recordset& examens = *etat_.Table_Examens;
    // Button 4 and any other number go to the last row.
    switch (bouton) {
        case 1:
            examens.movePrevious();
            break;
        case 2:
            examens.moveNext();
            break;
        case 3:
            examens.moveFirst();
            break;
        default:
            examens.moveLast();
            break;
    }
    Afficher_Examen();
}

void Fenetre_Examen::Toolbar2_ButtonClick(int bouton) {
    principale_.Choisir_Medecin(bouton);
}

void Fenetre_Examen::Liste_Examens_Click() {
    platform::Recordset& examens = *etat_.Table_Examens;
    const int ligne = Liste_Examens->currentRow();
    // The list is hidden during a new exam: only a late start-timer tick comes here.
    if (Mode_Nouvel_Examen == 1 || ligne < 0 || ligne >= static_cast<int>(cles_liste_.size()))
        return;
    // By the line's own exam: another window may have requeried the shared set since the
    // list was made, moving the rows under the lines.
    if (!examens.moveToKey(cles_liste_[ligne])) {
        // The line's key is no longer in the set: the exams are read again, keeping the exam shown
        // when it still exists, and the profile's warning follows.
        Examen_Supprime_Ailleurs(profil_.titre_examen_supprime, profil_.examen_demande_supprime,
                                 examen_affiche_);
        return;
    }
    Afficher_Examen();
}

std::optional<std::int64_t> Fenetre_Examen::Valeur_Numero(const QString& numero) {
    return report::plainExamNumber(numero);
}

QString Fenetre_Examen::Format_Numero(const QString& numero) {
    return report::examNumberText(numero);
}

QString Fenetre_Examen::Nom_Complet(const QString& nom, const QString& prenom) {
    // Null parts read as empty texts leave the blank in place: "DUPONT" and an empty given name
    // give "DUPONT ".
    return nom + QStringLiteral(" ") + prenom;
}

void Fenetre_Examen::Remplir_Liste_Examens() {
    platform::Recordset& examens = *etat_.Table_Examens;
    // Signals are blocked for the whole fill so clearing and adding lines never call
    // Liste_Examens_Click.
    const QSignalBlocker bloque(Liste_Examens);
    Liste_Examens->clear();
    Nombre_Examens = examens.recordCount();
    // With no rows nothing is read and the list stays empty.
    if (Nombre_Examens == 0)
        return;
    // The lines are read in one pass, then laid out in the recordset's own row order, so
    // that line i stays the row at position i.
    const auto lecture = etat_.Base_Donnees->openRecordset(Requete_Lignes_Examens(examens.sql()));
    QHash<std::int64_t, QString> lignes_par_cle;
    lignes_par_cle.reserve(Nombre_Examens);
    if (lecture->recordCount() != 0) {
        for (lecture->moveFirst(); !lecture->eof(); lecture->moveNext()) {
            // A repeated key keeps the last line read.
            lignes_par_cle.insert(
                lecture->field(0).toInt64(),
                Ligne_Liste(lecture->field(1).toTextOrEmpty(), lecture->field(2).toTextOrEmpty(),
                            lecture->field(3).toTextOrEmpty()));
        }
    }
    QStringList lignes;
    lignes.reserve(Nombre_Examens);
    cles_liste_.clear();
    cles_liste_.reserve(Nombre_Examens);
    for (examens.moveFirst(); !examens.eof(); examens.moveNext()) {
        cles_liste_.push_back(examens.currentKey());
        // A row the query did not return gets an empty line, so line i still matches row i.
        lignes << lignes_par_cle.value(cles_liste_.back());
    }
    Liste_Examens->addItems(lignes);
    // The loop left the set past its end; it is put back on its first row.
    examens.moveFirst();
}

QString Fenetre_Examen::Ligne_Examen(const platform::Recordset& examens) const {
    return Ligne_Liste(examens.field(QStringLiteral("Nom_Patient")).toTextOrEmpty(),
                       examens.field(QStringLiteral("Prenom_Patient")).toTextOrEmpty(),
                       examens.field(QStringLiteral("Num_Examen")).toTextOrEmpty());
}

void Fenetre_Examen::Suivre_Liste_Examens(std::int64_t cle) {
    platform::Recordset& examens = *etat_.Table_Examens;
    std::vector<std::int64_t> cles;
    cles.reserve(examens.recordCount());
    if (examens.recordCount() != 0) {
        for (examens.moveFirst(); !examens.eof(); examens.moveNext())
            cles.push_back(examens.currentKey());
    }
    // The first line where the old and new rows part.
    std::size_t i = 0;
    while (i < cles.size() && i < cles_liste_.size() && cles[i] == cles_liste_[i])
        ++i;
    // pareils_apres(a, b) compares the new keys from a with the old ones from b to their ends; the
    // four-iterator form also requires equal lengths.
    auto pareils_apres = [&](std::size_t a, std::size_t b) {
        return std::equal(cles.begin() + static_cast<std::ptrdiff_t>(a), cles.end(),
                          cles_liste_.begin() + static_cast<std::ptrdiff_t>(b), cles_liste_.end());
    };
    const QSignalBlocker bloque(Liste_Examens);
    // Same rows in the same order: only the written row's line is rewritten, when its key is still
    // there.
    if (cles.size() == cles_liste_.size() && i == cles.size()) {
        const auto ligne = std::find(cles.begin(), cles.end(), cle);
        if (ligne != cles.end() && examens.moveToKey(cle))
            Liste_Examens->item(static_cast<int>(ligne - cles.begin()))
                ->setText(Ligne_Examen(examens));
    } else if (cles.size() == cles_liste_.size() + 1 && pareils_apres(i + 1, i) &&
               examens.moveToKey(cles[i])) {
        Liste_Examens->insertItem(static_cast<int>(i), Ligne_Examen(examens));
        cles_liste_.insert(cles_liste_.begin() + static_cast<std::ptrdiff_t>(i), cles[i]);
    } else if (cles.size() + 1 == cles_liste_.size() && pareils_apres(i, i + 1)) {
        delete Liste_Examens->takeItem(static_cast<int>(i));
        cles_liste_.erase(cles_liste_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
        // Any other change refills the list, which sets the count and position itself, hence the
        // early return.
        Remplir_Liste_Examens();
        return;
    }
    // The count follows the keys, and the set is put back on its first row as a full fill leaves
    // it.
    Nombre_Examens = static_cast<int>(cles_liste_.size());
    if (Nombre_Examens != 0)
        examens.moveFirst();
}

int Fenetre_Examen::Ligne_De_Cle(std::int64_t cle, int presumee) const {
    // The presumed line is tried first in constant time; otherwise a linear search, -1 when the
    // key is absent.
    if (presumee >= 0 && presumee < static_cast<int>(cles_liste_.size()) &&
        cles_liste_[presumee] == cle)
        return presumee;
    const auto ligne = std::find(cles_liste_.begin(), cles_liste_.end(), cle);
    return ligne == cles_liste_.end() ? -1 : static_cast<int>(ligne - cles_liste_.begin());
}

int Fenetre_Examen::Entree_Patient(std::int64_t code) const {
    // A namesake's entry is never taken for his: the first entry of that key.
    return patients_choix_ == nullptr ? -1 : patients_choix_->rowOfKey(code);
}

void Fenetre_Examen::Remplir_Combo_Nom_Patient() {
    // The lines are read without moving the shared recordset: it stays where it stood.
    patients_choix_ = &fillPatientChoice(*Combo_Nom_Patient, *etat_.Table_Patients);
}

void Fenetre_Examen::Actualiser_Listes() {
    try {
        std::optional<qlonglong> patient;
        // The chosen patient's key is taken from the entry's data before the refill replaces the
        // entries.
        if (Combo_Nom_Patient->currentIndex() >= 0)
            patient = Combo_Nom_Patient->currentData().toLongLong();
        Remplir_Liste_Examens();
        Remplir_Combo_Nom_Patient();
        if (patient) {
            const int entree = Entree_Patient(*patient);
            {
                const QSignalBlocker bloque(Combo_Nom_Patient);
                // Blocked so restoring the choice does not run Combo_Nom_Patient_Click, which
                // would list curves again; an index of -1 for a vanished patient leaves no entry
                // chosen.
                Combo_Nom_Patient->setCurrentIndex(entree);
            }
            // The patient chosen is gone, and his curves with him.
            for (int cote = 0; entree < 0 && cote < static_cast<int>(echogrammes_.size()); ++cote) {
                const QSignalBlocker bloque(echogrammes_[cote].combo);
                echogrammes_[cote].combo->clear();
                echogrammes_[cote].combo->setEditText(QString());
                Effacer_Apercu(cote);
            }
        }
        platform::Recordset& examens = *etat_.Table_Examens;
        // During a new exam nothing is moved or redisplayed, so the exam being typed stays on
        // screen.
        if (Mode_Nouvel_Examen == 0 && examen_affiche_) {
            // The fill left the set on its first row; moving back to the shown key keeps the
            // display on that exam, and Montrer_Ligne selects its line.
            if (examens.moveToKey(*examen_affiche_)) {
                Montrer_Ligne();
            } else {
                // The exam shown is gone: the first one is shown.
                if (examens.recordCount() != 0)
                    examens.moveFirst();
                Afficher_Examen();
            }
        }
    } catch (const Error& erreur) {
        showErrorBox(this, libelle(), erreur, form());
    }
}

}  // namespace corvanta
