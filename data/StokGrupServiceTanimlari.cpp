// The constructors and destructors of the plain look-up group services: the generic service
// of each is compiled here (the others in StokGrupServices.cpp).

#include "data/StokGrupServices.h"

// Defaulted here and not in the class, so this constructor counts as user-provided and its body,
// with the base templates it needs, is generated in this source file.
TStokEndikasyonMaddeService::TStokEndikasyonMaddeService() = default;
// The base can be named without template arguments because this class is not itself a template:
// the inherited name TStokGrupServiceBase already stands for the specialization with its own
// entity and repository. That is why the same text serves each service below.
TStokEndikasyonMaddeService::TStokEndikasyonMaddeService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
// The base destructor is virtual. Defining the override out of line gives it one home, where an
// inline one would be compiled in each file that needs it.
TStokEndikasyonMaddeService::~TStokEndikasyonMaddeService() = default;
TStokFarmasotikFormService::TStokFarmasotikFormService() = default;
TStokFarmasotikFormService::TStokFarmasotikFormService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokFarmasotikFormService::~TStokFarmasotikFormService() = default;
TStokFarmasotikSekilService::TStokFarmasotikSekilService() = default;
TStokFarmasotikSekilService::TStokFarmasotikSekilService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokFarmasotikSekilService::~TStokFarmasotikSekilService() = default;
TStokFarmakolojikGrupService::TStokFarmakolojikGrupService() = default;
TStokFarmakolojikGrupService::TStokFarmakolojikGrupService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokFarmakolojikGrupService::~TStokFarmakolojikGrupService() = default;
TStokDozService::TStokDozService() = default;
TStokDozService::TStokDozService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokDozService::~TStokDozService() = default;
TStokAzamiDozService::TStokAzamiDozService() = default;
TStokAzamiDozService::TStokAzamiDozService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokAzamiDozService::~TStokAzamiDozService() = default;
TStokKullanimSekliService::TStokKullanimSekliService() = default;
TStokKullanimSekliService::TStokKullanimSekliService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokKullanimSekliService::~TStokKullanimSekliService() = default;
TStokButceTalimatiService::TStokButceTalimatiService() = default;
TStokButceTalimatiService::TStokButceTalimatiService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokButceTalimatiService::~TStokButceTalimatiService() = default;
TStokPerakendeUyariService::TStokPerakendeUyariService() = default;
TStokPerakendeUyariService::TStokPerakendeUyariService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokPerakendeUyariService::~TStokPerakendeUyariService() = default;
// A further plain list needs its macro line in the header and a set of these three definitions.
// The macro only declares them, so code that makes the service without them compiles but fails to
// link.
TStokReceteUyariService::TStokReceteUyariService() = default;
TStokReceteUyariService::TStokReceteUyariService(kalmora::orm::ObjectManager &aManager) : TStokGrupServiceBase(aManager) {}
TStokReceteUyariService::~TStokReceteUyariService() = default;
