#pragma once
// Shared helpers of the tests.
