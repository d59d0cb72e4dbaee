/*
 * Sets the stock quantities of a product group to its serial counts, after a check for the group,
 * a count of the differing products and a confirmation. The short overload makes the correction
 * tool and passes it to the other, which does the work.
 */
#include "stock/StokMevcutEsitleService.h"

#include "common/ToolsDialogs.h"
#include "db/VeriDuzeltme.h"

namespace {

// Besides testing the pointer it shows the warning, so one failed call means one message.
bool esitlemeGrubuVar(const TStokUrunGrubu *aUrunGrubu)
{
    if (!aUrunGrubu)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Ürün Grubu Seçmelisiniz."));
    return aUrunGrubu;
}

} // namespace

bool TStokMevcutEsitleService::Esitle(TStokUrunGrubu *aUrunGrubu)
{
    if (!esitlemeGrubuVar(aUrunGrubu))
        return false;
    TVeriDuzeltme arac;
    return Esitle(aUrunGrubu, arac);
}

bool TStokMevcutEsitleService::Esitle(TStokUrunGrubu *aUrunGrubu, TVeriDuzeltme &aArac)
{
    // Checked again because this overload can be called directly.
    if (!esitlemeGrubuVar(aUrunGrubu))
        return false;
    // Nothing runs unconfirmed, and the question says how much it will change.
    const int urunSayisi = aArac.SeriAdediFarkliUrunSayisi(aUrunGrubu);
    // With no differing product it stops here, before any question is asked.
    if (urunSayisi == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Grupta stok adedi seri adedinden farklı ürün bulunamadı."));
        return false;
    }
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Stok ve seri adet eşitleme işlemine başlanacaktır.\r\n\r\nNOT : Programın açık olduğu "
                           "diğer kullanıcıları kapatınız.\r\nİşlem Devam Ederken Terminallerden başka işlem "
                           "yapmayınız.\r\nVerilerinizin yedeğini alınız\r\n\r\nBu işlem sonucunda Stokların adedi "
                           "değişecektir.\r\nDeğişecek Ürün Sayısı : ")
                + QString::number(urunSayisi) + QStringLiteral("\r\nİşleme devam etmek istiyor musunuz?"),
            mbNo))
        return false;
    aArac.SeriAdediniStokAdedineAta(nullptr, aUrunGrubu);
    return true;
}
