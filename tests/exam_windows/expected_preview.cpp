/*
 * Test helpers for the exam windows, all working on a shared Workstation. One computes the picture
 * a preview box should show by running the program's library filter and preview drawing on given
 * samples. Another makes the "images" folder and stores it as the export setting. A third shows an
 * exam, presses the print and export buttons, and checks that one message box names the PDF.
 */
#include "tests/exam_windows/expected_preview.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>

#include "platform/recordset.h"
#include "report/report_files.h"
#include "widgets/quorel_window.h"

namespace corvanta::test {

QImage Apercu_Attendu(Workstation& c, const QByteArray& samples, QSize taille) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::black);
    Echantillons_Courbe sortie{};
    // The same point count drives both the filter and the drawing, so both stop at that many
    // points.
    const int points = c.echo->Combo1->currentData().toInt();
    c.etat->Bibliotheque->smooth_filter()(reinterpret_cast<const uint8_t*>(samples.constData()),
                                          sortie.data(), c.echo->Slider1[0]->value(),
                                          c.echo->Slider1[1]->value(), points);
    // The window draws into `image`, so returning it afterwards gives what preview_samples
    // painted.
    QuorelWindow fenetre = quorelWindow(image);
    c.etat->Bibliotheque->preview_samples()(&fenetre, sortie.data(), points);
    return image;
}

QDir Dossier_Images(Workstation& c) {
    const QDir images(c.dossier.fichier(QStringLiteral("images")));
    EXPECT_TRUE(images.mkpath(QStringLiteral(".")));
    c.dossier.ecrire_reglage(QStringLiteral("GENERAL"), QStringLiteral("Export"), images.path());
    return images;
}

QString Compte_Rendu_Et_Images(Workstation& c, Examen_Sinus& s, std::int64_t examen) {
    EXPECT_TRUE(c.etat->Table_Examens->moveToKey(examen));
    s.Liste_Examens->setCurrentRow(c.etat->Table_Examens->absolutePosition());
    c.messages.boites.clear();
    s.Toolbar1_ButtonClick(8);
    // Index 1 and then 0 writes the BMP and then the JPEG beside the PDF.
    for (const int format : {1, 0}) {
        c.echo->Combo_Format_Image->setCurrentIndex(format);
        s.Toolbar1_ButtonClick(9);
    }
    EXPECT_EQ(c.messages.boites.size(), 1u) << "the PDF's message only";
    const QString debut = c.etat->Libelle(4, 117) + u'\n';
    if (c.messages.boites.size() != 1 || !c.messages.boites[0].texte.startsWith(debut)) {
        ADD_FAILURE() << "no message names the PDF";
        return {};
    }
    // The message is label (4, 117), a newline and then the path, so the path starts after that
    // prefix.
    const QString pdf = c.messages.boites[0].texte.mid(debut.size());
    c.messages.boites.clear();
    for (const char* image : {".jpg", ".bmp"}) {
        // chopped(4) drops ".pdf", so "X 01.pdf" gives "X 01.jpg" and "X 01.bmp".
        EXPECT_EQ(report::markOfReportFile(pdf.chopped(4) + image),
                  report::reportMark(s.Donnees_Compte_Rendu().value().row))
            << image;
    }
    return pdf;
}

}  // namespace corvanta::test
