/*
 * Works out where cash-register request files go and what they are called, passes receipts to the
 * installed register and reads the workstation switch. The folder, printing and department calls
 * go through hooks that may be empty, and each has its own fallback.
 */
#include "stock/OkcTools.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>

namespace OkcTools {
namespace {
const std::function<QString()> &provider()
{
    return *OkcXmlPathProvider;
}
} // namespace

QString GetOkcXmlPath()
{
    if (provider())
        return provider()();
    // USERNAME is the Windows variable. If both are empty the folder name simply ends in the dot
    // after the computer name.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return TAppManager::GetInstance().DataPath() + QStringLiteral("OKC/") + QSysInfo::machineHostName()
        + QLatin1Char('.') + user + QLatin1Char('/');
}
QString IstekDosyasiAdi(const QString &aNo, const QDateTime &aTarih)
{
    static const QRegularExpression guvensiz(QStringLiteral("[^A-Za-z0-9_-]"));
    QString no = aNo;
    // "AB/12 3" dated 5 March 2024 gives "AB_12_3.05032024.xml".
    no.replace(guvensiz, QStringLiteral("_"));
    // Otherwise the name would begin with the dot before the date.
    if (no.isEmpty())
        no = QStringLiteral("_");
    return no + QLatin1Char('.') + aTarih.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
}

TOkcFisYazdirResponseDto KasayaYazdir(const TOkcXmlDto &aIstek)
{
    if (Kasa->FisYazdir)
        return Kasa->FisYazdir(aIstek);
    TOkcFisYazdirResponseDto cevap;
    // The missing register is reported as an ordinary answer, so a caller checks OkcState and
    // needs no exception handling for it.
    cevap.OkcState = okcYazdirmaHatasi;
    cevap.ResponseMessage = QStringLiteral("Yazarkasa (ÖKC) bağlantısı kurulu değil.");
    return cevap;
}

TDepartmanListesi KasaDepartmanlari()
{
    return Kasa->Departmanlar ? Kasa->Departmanlar() : TDepartmanListesi{};
}

bool OkcConnectedThisPc()
{
    const QString deger = Tools::ReadIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"),
                                         QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"))
                              .trimmed();
    if (deger.isEmpty())
        return false;
    if (deger.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (deger.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool sayi = false;
    const qlonglong n = deger.toLongLong(&sayi);
    // "-1" counts as true, while "1.5" or "yes" is no whole number and raises.
    if (!sayi)
        throw Exception(QStringLiteral("OKC.ini dosyasındaki \"IsConnectedThisComputer\" değeri okunamadı: %1").arg(deger));
    return n != 0;
}
} // namespace OkcTools
