#pragma once

#include "report/prescription/forms/GecmisListesi.h"

#include <memory>

// "<doktor> Doktorunun Hastaları": the doctor's patients in the period with
// their latest prescription date (all doctors for -1).
class TFDoktorunHastalari : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialDoktorID MEMBER InitialDoktorID)
    Q_PROPERTY(QString InitialDoktorIsmi MEMBER InitialDoktorIsmi)
public:
    explicit TFDoktorunHastalari(QWidget *aOwner = nullptr);
    int InitialDoktorID = -1;
    QString InitialDoktorIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    QString Baslik() const override { return InitialDoktorIsmi + QStringLiteral(" Doktorunun Hastaları"); }
    QString KartAdi() const override { return InitialDoktorIsmi; }
};

// "<doktor> Doktorunun Verdiği Ilaclar": the lines of the doctor's prescriptions.
class TFDoktorIlaclari : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialDoktorID MEMBER InitialDoktorID)
    Q_PROPERTY(QString InitialDoktorIsmi MEMBER InitialDoktorIsmi)
public:
    explicit TFDoktorIlaclari(QWidget *aOwner = nullptr);
    int InitialDoktorID = -1;
    QString InitialDoktorIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    QString Baslik() const override { return InitialDoktorIsmi + QStringLiteral(" Doktorunun Verdiği Ilaclar"); }
    QString KartAdi() const override { return InitialDoktorIsmi; }
};

// "<kurum> Hastalarının İlaçları": the lines of the prescriptions billed to
// the institution (nothing without one).
class TFKurumHastaIlaclari : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialKurumID MEMBER InitialKurumID)
    Q_PROPERTY(QString InitialKurumIsmi MEMBER InitialKurumIsmi)
public:
    explicit TFKurumHastaIlaclari(QWidget *aOwner = nullptr);
    int InitialKurumID = -1;
    QString InitialKurumIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    QString Baslik() const override { return InitialKurumIsmi + QStringLiteral(" Hastalarının İlaçları"); }
    QString KartAdi() const override { return InitialKurumIsmi; }
};

// "<hasta> Hastasının Doktorları": the doctors of the patient's
// prescriptions in the period with the latest date; nothing to print.
class TFHastaninDoktorlari : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialHastaID MEMBER InitialHastaID)
    Q_PROPERTY(QString InitialHastaIsmi MEMBER InitialHastaIsmi)
public:
    explicit TFHastaninDoktorlari(QWidget *aOwner = nullptr);
    int InitialHastaID = -1;
    QString InitialHastaIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    QString Baslik() const override { return InitialHastaIsmi + QStringLiteral(" Hastasının Doktorları"); }
    QString KartAdi() const override { return InitialHastaIsmi; }
};

// "<hasta> Hastasının Aldığı İlaçlar": the drugs of the patient's
// prescription and retail sales in the period; "Yazdır" prints the marked
// rows, or all of them when none is marked.
class TUrunBilgiPaneli;
class TFHastaninAldigiilaclar : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialHastaID MEMBER InitialHastaID)
    Q_PROPERTY(QString InitialHastaIsmi MEMBER InitialHastaIsmi)
public:
    explicit TFHastaninAldigiilaclar(QWidget *aOwner = nullptr);
    ~TFHastaninAldigiilaclar() override;
    int InitialHastaID = -1;
    QString InitialHastaIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    TRaporVeriSeti YazdirilacakSatirlar() const override;
    QString Baslik() const override { return InitialHastaIsmi + QStringLiteral(" Hastasının Aldığı İlaçlar"); }
    QString KartAdi() const override { return InitialHastaIsmi; }

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};

// "<hasta> Hastasının İlaç Bitim Bilgileri": the patient's dispensed lines
// with their medication end dates, latest first; no period, nothing to print.
class TFHastaninIlacBitim : public TFGecmisListesi {
    Q_OBJECT
    Q_PROPERTY(int InitialHastaID MEMBER InitialHastaID)
    Q_PROPERTY(QString InitialHastaIsmi MEMBER InitialHastaIsmi)
public:
    explicit TFHastaninIlacBitim(QWidget *aOwner = nullptr);
    int InitialHastaID = -1;
    QString InitialHastaIsmi;

protected:
    TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) override;
    QString Baslik() const override { return InitialHastaIsmi + QStringLiteral(" Hastasının İlaç Bitim Bilgileri"); }
    QString KartAdi() const override { return InitialHastaIsmi; }
};
