// The start-up lobby: when several catalogs were found, the user picks one
// by its picture button on the lobby's background; the close picture in the
// corner ends the program.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace skin {
class TFlashButton;
class TFlashImage;
class TImageCollection;
}

namespace app {

class TLobbyForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 640;
    static constexpr int ClientHeight = 480;
    // The size of the buttons when no catalog has a button picture.
    static constexpr int ButtonWidth = 280;
    static constexpr int ButtonHeight = 40;

    explicit TLobbyForm(QWidget* parent = nullptr);
    ~TLobbyForm() override;

    // Shows the lobby modally; true when a catalog was picked, which is then
    // CurrentDatabase. Language chooses the background.
    bool ChooseCatalogue(const QString& Language);

    // Where button I of N stands, for buttons of W x H pixels.
    static QRect ButtonRect(int I, int N, int W, int H);

    // The background pictures and the catalogs' button pictures.
    skin::TImageCollection* ImageCollection = nullptr;
    // The small collection of the close picture.
    skin::TImageCollection* collClose = nullptr;
    skin::TFlashImage* bnClose = nullptr;

    QString BackgroundName() const { return m_backgroundName; }
    QList<skin::TFlashButton*> CatalogueButtons() const { return m_buttons; }
    // Chooses the background and makes the buttons, without showing the lobby.
    void PrepareCatalogues(const QString& Language);
    void CreateButtons();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void ButtonClick(int Tag);
    void bnCloseClick();

    QString m_backgroundName;
    QList<skin::TFlashButton*> m_buttons;
    QStringList m_buttonPictures;
};

}  // namespace app
