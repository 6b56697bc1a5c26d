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
    PayForm* form = nullptr;
    QWidget* firstFocus = nullptr;
    switch (link.Session.SelectedPayCategory) {
    case OnePost:
    case Relief:
        form = new PayDetails_Category1frm(link);
        break;
    case SeveralPosts: {
        auto* f = new PayDetails_Category2frm(link);
        firstFocus = f->Cancel;
        form = f;
        break;
    }
    case Registrar: {
        auto* f = new PayDetails_Registrarfrm(link);
        firstFocus = f->box[0];
        form = f;
        break;
    }
    case AssistantPracticePension: {
        auto* f = new PayDetails_Assistantfrm(link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    case AssistantAuthorityPension: {
        auto* f = new PayDetails_Assistant2frm(link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    case Partner: {
        auto* f = new PayDetails_DoctorPartnerfrm(link);
        firstFocus = f->box0;
        form = f;
        break;
    }
    default:
        return nullptr;
    }
    // Centred across, but below the employee screen's top so its caption and number stay in sight; grown
    // from Pay Details, the employee screen waiting behind it until it closes.
    QWidget* opener =
        link.PayDetailsBtn ? static_cast<QWidget*>(link.PayDetailsBtn) : link.EmployeeScreen.data();
    std::optional<int> top;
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
