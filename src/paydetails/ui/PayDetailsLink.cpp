/*
 * Opens the pay-detail form that matches the session's selected pay category. The category picks
 * the form class and the box that starts with the focus; one shared call then places and shows the
 * form, which is handed back to the caller. SelectedPayCategory must be set beforehand, as it
 * alone decides the form.
 */
#include "paydetails/ui/PayDetailsLink.h"

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "paydetails/PayForms.h"
#include "paydetails/ui/PayDetails_Assistantfrm.h"
#include "paydetails/ui/PayDetails_Category1frm.h"
#include "paydetails/ui/PayDetails_Category2frm.h"
#include "paydetails/ui/PayDetails_DoctorPartnerfrm.h"
#include "paydetails/ui/PayDetails_Registrarfrm.h"

namespace paydetails::ui {

QWidget* OpenPayDetailsForm(const PayDetailsLink& link) {
    // A QPointer turns null once its widget is destroyed, so without the button the employee
    // screen stands in as the opener.
    QWidget* opener =
        link.PayDetailsBtn ? static_cast<QWidget*>(link.PayDetailsBtn) : link.EmployeeScreen.data();
    PayForm* form = nullptr;
    QWidget* firstFocus = nullptr;
    switch (link.Session.SelectedPayCategory) {
    // These two types share a form and leave firstFocus null, so no focus is set for them below.
    case OnePost:
    case Relief:
        form = common::ui::NewScreen<PayDetails_Category1frm>(opener, link);
        break;
    case SeveralPosts: {
        auto* f = common::ui::NewScreen<PayDetails_Category2frm>(opener, link);
        firstFocus = f->Cancel;
        form = f;
        break;
    }
    case Registrar: {
        auto* f = common::ui::NewScreen<PayDetails_Registrarfrm>(opener, link);
        firstFocus = f->box[0];
        form = f;
        break;
    }
    case AssistantPracticePension: {
        auto* f = common::ui::NewScreen<PayDetails_Assistantfrm>(opener, link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    case AssistantAuthorityPension: {
        auto* f = common::ui::NewScreen<PayDetails_Assistant2frm>(opener, link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    case Partner: {
        auto* f = common::ui::NewScreen<PayDetails_DoctorPartnerfrm>(opener, link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    // An unknown category returns null before a screen is created.
    default:
        return nullptr;
    }
    // Centred across, but below the employee screen's top so its caption and number stay in sight; grown
    // from Pay Details, the employee screen waiting behind it until it closes.
    std::optional<int> top;
    // Reckoned in twips: a screen top of 1200 gives 2180 plus the title bar allowance. Without an
    // employee screen it stays empty.
    if (link.EmployeeScreen)
        top = static_cast<int>(common::ui::FormRectTwips(link.EmployeeScreen).Top) + 980 +
              link.Screen.TitleBarAllowance;
    common::ui::OpenScreen(*form, opener,
                           {.Screen = &link.Screen,
                            .Place = common::ui::Placement::GrownFrom(
                                link.PayDetailsBtn, link.Session.Practice.WindowOpeningSpeed, top)});
    if (firstFocus) firstFocus->setFocus();
    return form;
}

} // namespace paydetails::ui
