#pragma once

#include <QImage>
#include <vector>

#include "platform/page.h"

namespace corvanta::platform {

// A draft of a document, laid out exactly as `model` would lay it out: its printable area and
// resolution are the model's, and every text is measured by the model's device in the draft's
// own settings. It draws nothing; it counts the sheets the document takes and keeps every
// operation, so that the document is drawn on the model (drawOnModel()) only once it is known
// whole, how many sheets it takes included. The model is untouched until then, and must
// outlive the draft.
class DraftPage : public Page {
  public:
    explicit DraftPage(Page& model);

    // The sheets begun so far, the first included.
    int sheets() const { return sheets_; }

    // Makes every operation kept on the model, in order: the model then holds what drawing on
    // it directly would have given, operation for operation. Failures of the model are
    // corvanta::Error, as they are when it is drawn on directly.
    void drawOnModel() const;

  protected:
    double dotsPerInch() const override { return model_.dotsPerInch(); }
    QSizeF printableMillimetres() const override { return model_.printableMillimetres(); }
    double textWidthDots(const QString& text) const override;
    double lineHeightDots() const override;
    void drawText(double, double, const QString&) override {}
    void drawLine(double, double, double, double, const QColor&) override {}
    void drawBox(double, double, double, double, const QColor&,
                 const std::optional<QColor>&) override {}
    void drawPoint(double, double, const QColor&) override {}
    void drawPicture(double, double, double, double, const QImage& image) override;
    void finish() override {}
    void startSheet() override { ++sheets_; }
    void note(const PageOperation& operation) override;

  private:
    struct Kept {
        PageOperation operation;
        // The picture of a Picture operation.
        QImage image;
    };

    void make(const Kept& kept) const;

    Page& model_;
    int sheets_ = 1;
    std::vector<Kept> kept_;
    QImage picture_;
};

}  // namespace corvanta::platform
