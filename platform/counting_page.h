#pragma once

#include "platform/page.h"

namespace corvanta::platform {

// A page that lays a document out exactly as `model` would and draws nothing: its printable
// area and resolution are the model's, and every text is measured by the model's device in
// this page's own settings. It counts the sheets the document takes, so that a page can know
// how many it prints on before its first sheet goes out. The model is neither drawn on nor
// changed, and must outlive it.
class CountingPage : public Page {
  public:
    explicit CountingPage(Page& model);

    // The sheets begun so far, the first included.
    int sheets() const { return sheets_; }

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
    void drawPicture(double, double, double, double, const QImage&) override {}
    void finish() override {}
    void startSheet() override { ++sheets_; }

  private:
    Page& model_;
    int sheets_ = 1;
};

}  // namespace corvanta::platform
