#pragma once

#include <QDialog>
#include <memory>

class TNorvik_cxEntityComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKullaniciService;

// The login window: user and password; one login per user across every
// workstation (TKullaniciKilidi). Also serves the main window's change of user.
class TFGiris : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally; true after a successful login, which made the
    // user active and holds its lock (the previous lock is released then).
    static bool Execute(QWidget *aOwner = nullptr);

    explicit TFGiris(QWidget *aParent = nullptr);
    ~TFGiris() override;

    QLineEdit *edtKullaniciSifresi = nullptr;
    QPushButton *btnGiris = nullptr;
    QPushButton *btnKapat = nullptr;
    TNorvik_cxEntityComboBox *lcbKullanici = nullptr;
    QLabel *LblVersiyon = nullptr;
    QLabel *LblAdi_SAdi = nullptr;

public slots:
    void btnGirisClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;

private:
    std::unique_ptr<TKullaniciService> FKullaniciService;
};
