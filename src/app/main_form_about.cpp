// "О программе...": the about window with the product picture of the
// interface language.
#include "app/logo_form.h"
#include "app/main_form.h"

#include "lang/lang_util.h"

namespace app {

void TMainForm::AboutActionExecute() {
    auto* about = new TLogoForm(this);
    about->SetLogoLanguage(lang::CurrentLanguage());
    lang::TranslateWindow(about);
    about->exec();
    delete about;
    UpdateCommands();
}

}  // namespace app
