/*
 * Lays out a document without drawing it, measuring text on the model's device in the draft's own
 * settings, and keeps every operation to replay later. Page calls note() after each operation
 * succeeds. Before noting a Picture it calls drawPicture, so picture_ already holds that image.
 * LentState puts the draft's state into the model for one measure and restores the model's state
 * afterwards, also when measuring throws. make() turns each kept operation back into the matching
 * call on the model.
 */
#include "platform/draft_page.h"

namespace corvanta::platform {

namespace {

// The model measures in the settings of its own state: it lends it for one measure.
class LentState {
  public:
    // kept_ copies the model's state before it is overwritten, because model_ is declared, and so
    // set, first.
    LentState(PageState& model, const PageState& lent) : model_(model), kept_(model) {
        model_ = lent;
    }
    ~LentState() { model_ = kept_; }
    LentState(const LentState&) = delete;
    LentState& operator=(const LentState&) = delete;

  private:
    PageState& model_;
    PageState kept_;
};

}  // namespace

// The draft starts from the model's current settings, so its layout begins where the model stands.
DraftPage::DraftPage(Page& model) : Page(model.state()), model_(model) {
    // A report page makes a few thousand operations: no growing copies while it is laid out.
    kept_.reserve(4096);
}

double DraftPage::textWidthDots(const QString& text) const {
    const LentState lent(model_.state_, state());
    // The model measures with its own device but the draft's font and unit; its own state is back
    // once `lent` goes.
    return model_.textWidthDots(text);
}

double DraftPage::lineHeightDots() const {
    const LentState lent(model_.state_, state());
    return model_.lineHeightDots();
}

void DraftPage::drawPicture(double, double, double, double, const QImage& image) {
    // Only kept for the next note(); the draft draws nothing.
    picture_ = image;
}

void DraftPage::note(const PageOperation& operation) {
    kept_.push_back(
        {operation, operation.kind == PageOperation::Kind::Picture ? picture_ : QImage()});
}

void DraftPage::drawOnModel() const {
    for (const Kept& kept : kept_) {
        // Replays in order; a model already ended throws at its first operation, as it would if
        // drawn on directly.
        make(kept);
    }
}

void DraftPage::make(const Kept& kept) const {
    using Kind = PageOperation::Kind;
    const PageOperation& op = kept.operation;
    const auto& n = op.numbers;
    Page& m = model_;
    switch (op.kind) {
        case Kind::ScaleUnit:
            // The unit is recorded as 0 for Twip and 1 for Millimetre.
            m.setScaleUnit(n[0] == 0 ? ScaleUnit::Twip : ScaleUnit::Millimetre);
            return;
        case Kind::FontName:
            m.setFontName(op.text);
            return;
        case Kind::FontSize:
            m.setFontSize(n[0]);
            return;
        case Kind::Bold:
            m.setBold(n[0] != 0);
            return;
        case Kind::Italic:
            m.setItalic(n[0] != 0);
            return;
        case Kind::FontStretch:
            // Recorded already clamped to 1 to 400, so the model gets the value the draft used.
            m.setFontStretch(static_cast<int>(n[0]));
            return;
        case Kind::ForeColor:
            m.setForeColor(op.colour.value_or(QColor()));
            return;
        case Kind::LineWidth:
            m.setLineWidth(static_cast<int>(n[0]));
            return;
        case Kind::LineStyle:
            m.setLineStyle(static_cast<LineStyle>(static_cast<int>(n[0])));
            return;
        case Kind::FillStyle:
            m.setFillStyle(static_cast<FillStyle>(static_cast<int>(n[0])));
            return;
        case Kind::FillColor:
            m.setFillColor(op.colour.value_or(QColor()));
            return;
        case Kind::CurrentX:
            m.setCurrentX(n[0]);
            return;
        case Kind::CurrentY:
            m.setCurrentY(n[0]);
            return;
        case Kind::PrintLine:
            m.printLine(op.text);
            return;
        case Kind::PrintOnLine:
            m.printOnLine(op.text);
            return;
        case Kind::EmptyLine:
            m.emptyLine();
            return;
        case Kind::Line:
            // Without a recorded colour the model uses its own fore colour, which the replayed
            // ForeColor operations have set as in the draft.
            op.colour ? m.line(n[0], n[1], n[2], n[3], *op.colour) : m.line(n[0], n[1], n[2], n[3]);
            return;
        case Kind::LineTo:
            // Kept from where it started: the model stands there too.
            op.colour ? m.lineTo(n[2], n[3], *op.colour) : m.lineTo(n[2], n[3]);
            return;
        case Kind::Box:
            m.box(n[0], n[1], n[2], n[3]);
            return;
        case Kind::FilledBox:
            m.filledBox(n[0], n[1], n[2], n[3], op.colour.value_or(QColor()));
            return;
        case Kind::Point:
            op.colour ? m.point(n[0], n[1], *op.colour) : m.point(n[0], n[1]);
            return;
        case Kind::Picture:
            // The width and height kept in n[2] and n[3] are not needed, since the model scales
            // the image to its own resolution again.
            m.picture(kept.image, n[0], n[1]);
            return;
        case Kind::NewPage:
            // A model holding a single sheet throws here, as it would have on the draft's newPage.
            m.newPage();
            return;
        case Kind::EndDocument:
            m.endDocument();
            return;
    }
}

}  // namespace corvanta::platform
