#include <algorithm>

#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

namespace {

constexpr int kBoxPen = 5;

// The box's halves and the column of the doctor's lines in the right one.
struct Letterhead {
    double Gauche_Medecin;
    double Milieu_Medecin;
    double Demi_Largeur_Medecin;
    double Droite_Medecin;
    double textColumn;
    double textRight;
};

// Two equal halves from the right edge of the left graph of a two-graph page to the right
// edge of its right graph, in every report.
Letterhead letterhead(const Geometrie_Page& g) {
    Letterhead l{};
    l.Gauche_Medecin = letterheadLeft(g);
    l.Milieu_Medecin = l.Gauche_Medecin + (g.Colonne[1] - g.Colonne[0]) / 2;
    l.Demi_Largeur_Medecin = l.Milieu_Medecin - l.Gauche_Medecin;
    l.Droite_Medecin = g.Colonne[1] + g.Largeur_Deux_Graphes;
    l.textColumn = l.Milieu_Medecin + l.Demi_Largeur_Medecin / 15;
    // Texts keep clear of the box's right edge as far as they start from its middle.
    l.textRight = l.Droite_Medecin - l.Demi_Largeur_Medecin / 15;
    return l;
}

}  // namespace

double letterheadLeft(const Geometrie_Page& g) {
    return g.Colonne[0] + g.Largeur_Deux_Graphes;
}

void drawLetterheadBox(const Report& r, double top, double bottom) {
    const Letterhead l = letterhead(r.g);
    platform::Page& page = r.page;
    page.setLineWidth(kBoxPen);
    page.setLineStyle(platform::LineStyle::Solid);
    page.setFillStyle(platform::FillStyle::Transparent);
    page.box(l.Gauche_Medecin, top, l.Droite_Medecin, bottom);
    page.box(l.Gauche_Medecin, top, l.Milieu_Medecin, bottom);
}

// Each caption over its half, its last line half a line above the box; the doctor's
// name a line of its own under the box's top, then an empty line and his details.
LaidBlock letterheadBlock(const Report& r) {
    const Letterhead l = letterhead(r.g);
    const DoctorDetails& doctor = r.input.doctor;
    LaidBlock b(r.page);
    b.setFont({8, false, true});
    const std::array<QStringList, 2> captions{
        b.wrapped(r.text(r.table.letterheadCaptions[0]), l.Demi_Largeur_Medecin),
        b.wrapped(r.text(r.table.letterheadCaptions[1]), l.Demi_Largeur_Medecin)};
    const qsizetype rows = std::max(captions[0].size(), captions[1].size());
    for (const auto& [half, lines] :
         {std::pair{l.Gauche_Medecin, &captions[0]}, std::pair{l.Milieu_Medecin, &captions[1]}}) {
        b.y = -(static_cast<double>(rows) + 0.5) * b.lineHeight();
        for (const QString& line : *lines) {
            b.centred(half, l.Demi_Largeur_Medecin, line);
        }
    }

    b.setFont({8, true, true});
    b.y = b.lineHeight();
    b.line(l.textColumn, l.textRight, doctor.name);
    b.setFont({8, false, true});
    b.emptyLine();
    for (const QString& line :
         {doctor.address1, doctor.address2, QStringLiteral("Tel : ") + doctor.telephone,
          QStringLiteral("Fax : ") + doctor.fax, r.text(Label{1, 28}) + QStringLiteral("  : "),
          doctor.registration}) {
        b.line(l.textColumn, l.textRight, line);
    }
    return b;
}

}  // namespace corvanta::report::blocks
