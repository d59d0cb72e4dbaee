#pragma once

#include "data/RaporDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;

// The Medula screen's invoice buttons: what each does with the invoice
// page Medula shows (read by the screen into its two records). The
// windows of other libraries are opened by class name; a button whose
// window is not registered stays disabled (Kullanilabilir).
namespace MedulaFaturaEylemleri {

// True on Medula's old-invoice detail page ("Eski Fatura Detay").
bool FaturaDetaySayfasi(const TSayfaGoruntusu &aDoc);
// True on the "Fatura Sonlandırma" page (its select "form1:menu1").
bool SonlandirmaSayfasi(const TSayfaGoruntusu &aDoc);
// The window classes a button needs, registered.
bool Kullanilabilir(const QString &aPencereSinifi);

// "Fatura Aktar": the page's invoice stored as the pharmacy's issued
// invoice; "BAŞARILI" / "SGK Faturası NORVIK'a Aktarıldı.", or the reason
// under "Uyarı". False when nothing was stored.
bool FaturaAktar(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst);
// "e-Arşiv Portal": the invoice handed to the e-archive portal window; the
// portal's element file is downloaded into the data folder first when missing.
void EArsivPortal(QWidget *aOwner, const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst);
// "e-Belge No": the portal's number window for the year chosen on the
// "Fatura Sonlandırma" page. The next number the window found (its
// result's "FaturaNo"), empty when it found none or did not open.
QString EBelgeNo(QWidget *aOwner, const TSayfaGoruntusu &aDoc);
// "e-Fatura No" / "Gkk No" on aBugun: the number shown in "e-Fatura Numara
// Oluşturma" with its copy button; the January rule and the series checks
// under "Uyarı". The number shown, empty when refused.
QString EFaturaNumarasi(QWidget *aOwner, const TSayfaGoruntusu &aDoc, const QDate &aBugun, bool aGkk);
// "Fatura Yazdır": the invoice print form over the page's two records.
void FaturaYazdir(QWidget *aOwner, const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst);

} // namespace MedulaFaturaEylemleri

// The panel of a number for Medula ("pnlEBelge" / "pnlGkk"): the number,
// what it is for and its copy button.
class TMedulaNumaraPaneli : public QWidget {
    Q_OBJECT
public:
    TMedulaNumaraPaneli(const QString &aNumara, bool aGkk, QWidget *aParent = nullptr);
    QLabel *lblNumara() const { return FNumara; }
    void Kopyala();

private:
    QLabel *FNumara;
};
