/*
 * Lays out the patient block: the referring doctor across the page, then two columns that start
 * from the same top. The `present` helper adds a line only for a non-Null value and reports
 * whether it did, so each column stacks only what the row holds. The town is drawn back on the
 * postcode's line, just after the postcode's width.
 */
#include <algorithm>

#include "report_print/report_blocks.h"

namespace corvanta::report::blocks {

LaidBlock patientBlock(const Report& r) {
    LaidBlock b(r.page);
    const ExamRow& row = r.input.row;
    const double left = r.g.Colonne[0];
    const double right = r.g.Colonne[1];
    const double leftEnd = columnRight(r, 0);
    const double rightEnd = columnRight(r, 1);
    // A line for a value that is not Null, from x within the column's end.
    const auto present = [&b, &row](double x, double end, const QString& prefix,
                                    const QString& column) {
        if (const std::optional<QString> text = row.optionalText(column)) {
            b.line(x, end, prefix + *text);
            return true;
        }
        return false;
    };

    b.setFont({12, true});
    b.line(left, rightEnd, r.text(r.table.referringDoctor) + u' ' + row.text("Docteur_Patient"));
    b.emptyLine();
    b.setFont({10});
    const double columnTop = b.y;

    b.line(left, leftEnd, row.text("Nom_Patient") + u' ' + row.text("Prenom_Patient"));
    present(left, leftEnd, r.text(r.table.socialSecurity) + u' ', "NumeroSS_Patient");
    present(left, leftEnd, r.text(r.table.birthDate) + u' ', "Date_Naissance_Patient");

    // The right column restarts at the left column's top, so the block's final y is wherever the
    // right column ends.
    b.y = columnTop;
    present(right, rightEnd, QString(), "Adresse1_Patient");
    present(right, rightEnd, QString(), "Adresse2_Patient");
    // The town follows the postcode on its line, after one blank and its own three; its
    // next lines take the column's whole width.
    double townY = b.y;
    QString postcode;
    if (present(right, rightEnd, QString(), "CodePostal_Patient")) {
        // The postcode's own line gives the town its y and the text whose width pushes the town
        // rightwards.
        townY = b.lines().back().y;
        postcode = b.lines().back().text;
    }
    const double underPostcode = b.y;
    if (const std::optional<QString> town = row.optionalText("Ville_Patient")) {
        // The clamp keeps a postcode wider than the column from placing the town past rightEnd;
        // the last argument, right - townX (zero or less), takes the town's next lines back to the
        // column's left edge.
        const double townX = std::min(right + b.textWidth(postcode + u' '), rightEnd);
        b.y = townY;
        b.line(townX, rightEnd, QStringLiteral("   ") + *town, right - townX);
        // Without this, the telephones would start on the town's line, above the postcode's
        // bottom, whenever the town needs a single line.
        b.y = std::max(b.y, underPostcode);
    }
    present(right, rightEnd, QStringLiteral("Tel Personnel : "), "Telephone1_Patient");
    present(right, rightEnd, QStringLiteral("Tel Bureau : "), "Telephone2_Patient");
    return b;
}

}  // namespace corvanta::report::blocks
