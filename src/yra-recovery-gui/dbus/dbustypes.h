#pragma once

// The value types that travel to and from the backup daemon, and their
// registration with Qt's meta-type and D-Bus type systems.

#include "backupinfo.h"
#include "ghostloginfo.h"
#include "ghostlogquery.h"
#include "operatelogquery.h"
#include "response.h"
#include "systembackuprequest.h"
#include "systemclonerequest.h"
#include "systemrestorerequest.h"
#include "userdatabackuprequest.h"
#include "userdatarestorerequest.h"
#include "v20backupreq.h"
#include "v20response.h"
#include "v20restorereq.h"

/// Registers the eleven types that have a D-Bus form, each first as a
/// meta-type under its own name and then with its D-Bus writer and reader.
/// Must run before the first daemon call that carries one of them; calling
/// it again changes nothing.
void registerDBusMetaTypes();
