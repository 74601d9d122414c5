#include "platform/counting_page.h"

namespace corvanta::platform {

namespace {

// The model measures in the settings of its own state: it lends it for one measure.
class LentState {
  public:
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

CountingPage::CountingPage(Page& model) : Page(model.state()), model_(model) {}

double CountingPage::textWidthDots(const QString& text) const {
    const LentState lent(model_.state_, state());
    return model_.textWidthDots(text);
}

double CountingPage::lineHeightDots() const {
    const LentState lent(model_.state_, state());
    return model_.lineHeightDots();
}

}  // namespace corvanta::platform
