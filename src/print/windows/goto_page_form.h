// The preview's page-number window: the number of the page to show. Its
// texts are English in every interface language.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace print {

class TGotoPageForm : public QDialog {
    Q_OBJECT
public:
    explicit TGotoPageForm(QWidget* Owner);

    QLabel* Label = nullptr;
    QSpinBox* PageNumEdit = nullptr;  // minimum 1, value 1
    QDialogButtonBox* ButtonBox = nullptr;
};

}  // namespace print
