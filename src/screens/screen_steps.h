// A step the screens share: waiting for Escape.
#pragma once

// Reads keys until one is Escape; every other key is dropped without a trace.
void WaitForEscape();
