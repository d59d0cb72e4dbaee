#pragma once

#include <QDialog>

class QLabel;

// "Program Hakkında": the program's version with its build date and the
// data version it expects, the pharmacist and the pharmacy, the maker's web
// site (WebSitesiAdresi of Set/ProgramAyar.ini) and the legal notice.
class TFProgramHakkinda : public QDialog {
    Q_OBJECT
public:
    explicit TFProgramHakkinda(QWidget *aParent = nullptr);

    static QString VersiyonMetni();

    QLabel *VersiyonLabel() const { return FVersiyon; }
    QLabel *KullaniciLabel() const { return FKullanici; }
    QLabel *FirmaLabel() const { return FFirma; }

private:
    QLabel *FVersiyon = nullptr;
    QLabel *FKullanici = nullptr;
    QLabel *FFirma = nullptr;
};
