#pragma once
// Every proxy class: the family templates and the classes of the script types with members of
// their own. A new family of script types adds its header here (one line), so that ProxyClass<I>
// names its classes wherever the list is walked.
#include "scripting/proxies/airplane_proxies.h"
#include "scripting/proxies/audio_proxies.h"
#include "scripting/proxies/global_proxies.h"
#include "scripting/proxies/mod_data_proxies.h"
#include "scripting/proxies/proxy_family.h"
#include "scripting/proxies/rect_transform_proxies.h"
#include "scripting/proxies/render_proxies.h"
#include "scripting/proxies/scene_object_proxies.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/proxies/skin_proxies.h"
#include "scripting/proxies/squad_proxies.h"
#include "scripting/proxies/ui_widget_proxies.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/vehicle_proxies.h"
#include "scripting/proxies/weapon_proxies.h"
#include "scripting/proxies/world_query_proxies.h"
