#pragma once

#include "deploy/ReleaseManifest.h"

#include <QString>

// The main computer may serve one local subnet: one scram line in the
// cluster's pg_hba.conf, between markers of its own, replaced on each call.
namespace Deploy {

// Empty when aSubnet is a private IPv4 network ("192.168.1.0/24", prefix 8
// to 32); else the Turkish reason ("0.0.0.0/0" opens everything: refused).
QString SubnetError(const QString &aSubnet);

// Writes the subnet's line (none for an empty aSubnet) into aHbaFile,
// through a temporary file and a rename. Raises EDeployError.
void WriteSubnetAccess(const QString &aHbaFile, const QString &aSubnet);

} // namespace Deploy
