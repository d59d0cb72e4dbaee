#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class THastaService;

// "Bitim Süresi Dolacak İlaçlar Listesi": dispensed lines whose drug end
// date falls in the period, with the patient's contact and whether the
// patient has come back for the product; reminders over WhatsApp (the
// sharing queue) and the campaign SMS screen for the marked patients.
class TFStokRapor_BitimSuresiDolacakListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_BitimSuresiDolacakListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_BitimSuresiDolacakListesi() override;
    void btnShowReportClick() override;
    // The row's product and patient for the main window's actions; a
    // migrated row's through the current cards that carry its earlier ids.
    bool PublishContext() override;

    // "Sms Gonder" / "Seçili Hastalara Sms Gonder": the campaign SMS screen
    // for the patients of the marked rows.
    void btnSmsGonderClick();
    // "Whatsapp İle Paylaş": one queued message per marked row.
    void btnShareWhatsappClick();
    void SgkIslemNoKopyala();
    void ReceteBilgisi();

    // The current card of the row's product / patient, -1 when there is none.
    int UrunId(int aRow) const;
    int HastaId(int aRow) const;
    // The marked rows in marking order.
    QList<int> SeciliSatirlar() const;
    // The row's colours: green when the patient came back for the product,
    // crimson otherwise; the rows of this program's data in bold.
    static QColor YaziRengi(bool aGeldi);

    // The class the SMS screen is registered under.
    static inline const QString SmsEkrani = QStringLiteral("TFUrunKampanyaBilgileri");

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool SatirVar(int aRow) const;
    bool FHazir = false;
    std::unique_ptr<THastaService> FHastaService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
