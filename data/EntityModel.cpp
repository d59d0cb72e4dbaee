/*
 * Runs the group registrations once per process; concurrent callers wait in call_once until they
 * finish.
 */
#include "data/EntityModel.h"

#include "data/DBInfo.h"

#include <mutex>

void RegisterEntityModel()
{
    static std::once_flag once;
    std::call_once(once, [] {
        kalmora::orm::Model::Register<TDBInfo>();
        RegisterModelStok();
        RegisterModelStokFis();
        RegisterModelCari();
    });
}
