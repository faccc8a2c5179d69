// The about window: the product picture of the interface language with the
// build number in its corner. Any click, losing the focus or Escape closes
// it; Ctrl+A rolls the credits.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QFrame;

namespace skin {
class TFlashImage;
class TImageCollection;
}

namespace app {

class TCreditsPanel;

class TLogoForm : public QDialog {
    Q_OBJECT
public:
    explicit TLogoForm(QWidget* Parent = nullptr);
    ~TLogoForm() override;

    // "English" shows the English picture; any other language keeps the
    // designed (Russian) one.
    void SetLogoLanguage(const QString& Language);
    // "build " and the program's version.
    static QString BuildText();

    TCreditsPanel* Panel = nullptr;
    QFrame* LogoPanel = nullptr;
    skin::TFlashImage* LogoImage = nullptr;
    QLabel* BuildLabel = nullptr;
    skin::TImageCollection* ImageCollection = nullptr;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void FormCreate();
    void LogoImageMouseUp();
    void FormDeactivate();
    void placeBuildLabel();

    bool m_wasActive = false;
};

}  // namespace app
