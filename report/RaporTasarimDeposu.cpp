/*
 * Adapts TRaporTasarimService to the IRaporTasarimDeposu interface, so that a caller works with
 * designs without seeing the service or its object manager. Each store builds its own manager, on
 * the given connection or through CreateServiceObjectManager when there is none.
 */
#include "report/RaporTasarimDeposu.h"

#include "db/RaporTasarimService.h"

namespace {

class TDeposu final : public IRaporTasarimDeposu {
public:
    explicit TDeposu(kalmora::orm::Connection *aConnection)
        : FManager(aConnection ? std::make_unique<kalmora::orm::ObjectManager>(*aConnection, true)
                               : CreateServiceObjectManager(true)),
          FService(*FManager)
    {
    }
    bool GetByAdi(const QString &aBolumu, const QString &aAdi) override { return FService.GetByAdi(aBolumu, aAdi); }
    void SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aIcerik) override
    {
        FService.SetRaporTasarim(aBolumu, aAdi, aIcerik);
    }

private:
    // Must stay declared before FService, which is built from *FManager: members are constructed
    // in this order and destroyed in reverse.
    std::unique_ptr<kalmora::orm::ObjectManager> FManager;
    TRaporTasarimService FService;
};

} // namespace

std::unique_ptr<IRaporTasarimDeposu> RaporTasarimDeposu(kalmora::orm::Connection *aConnection)
{
    return std::make_unique<TDeposu>(aConnection);
}
