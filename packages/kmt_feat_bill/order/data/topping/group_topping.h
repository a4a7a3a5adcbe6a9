#pragma once

// GroupTopping and ProductOffline hold each other, so both are declared in one header.
#include "kmt_feat_bill/order/data/product/product_offline.h"
