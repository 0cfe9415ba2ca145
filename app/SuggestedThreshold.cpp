// The suggested threshold beside the threshold bar: the quiet scene's level, learnt by the
// run, gives a threshold to take with one click, and the threshold set is judged against it.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "motion/QuietLevel.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"

#include <cmath>

namespace kv {

namespace {

constexpr int32_t ButtonTextPadding = 12;

std::string PercentText(double fraction, const platform::LocaleInfo& locale) {
    return platform::FormatFixed1(fraction * 100, locale) + "%";
}

TextId AdviceText(ThresholdAdvice advice) {
    return advice == ThresholdAdvice::BelowQuietLevel ? TextId::ThresholdBelowQuietLevel
                                                       : TextId::ThresholdFarAboveQuietLevel;
}

}  // namespace

// The button offers the suggestion unless the threshold is that already; the advice shows only
// when the threshold will fire constantly or miss visitors.
void TFormMain::ShowSuggestedThreshold(const RunSnapshot& run) {
    const auto& locale = windows_.services.locale;
    SuggestedThreshold_.reset();
    if (run.quietLevel) SuggestedThreshold_ = SuggestedThreshold(*run.quietLevel);
    const bool offered = SuggestedThreshold_ && std::abs(*SuggestedThreshold_ - core_.Threshold()) > 1e-9;
    if (offered) {
        const std::string caption = WithValue(Text(TextId::UseSuggestedThreshold), PercentText(*SuggestedThreshold_, locale));
        if (caption != SuggestedThresholdButton.Caption()) {
            SuggestedThresholdButton.SetCaption(caption);
            SuggestedThresholdButton.SetWidth(FormBackend().MeasureText(GetFont(), caption).width + ButtonTextPadding);
        }
    }
    SuggestedThresholdButton.SetVisible(offered);

    const ThresholdAdvice advice =
        run.quietLevel ? AdviseThreshold(core_.Threshold(), *run.quietLevel) : ThresholdAdvice::Fine;
    if (advice != ThresholdAdvice::Fine)
        ThresholdAdviceLabel.SetCaption(WithValue(Text(AdviceText(advice)), PercentText(*run.quietLevel, locale)));
    ThresholdAdviceLabel.SetVisible(advice != ThresholdAdvice::Fine);
    DragWithMouseInfoLabel.SetVisible(advice == ThresholdAdvice::Fine);
}

void TFormMain::SuggestedThresholdButtonClick() {
    if (SuggestedThreshold_) SetMotionThreshold(*SuggestedThreshold_);
}

}  // namespace kv
