#pragma once

// Resource, object and property IDs. All are signed 32-bit: built-in entries are
// negative, 0 is the dummy entry ("none"), user entries count up from 1. Built-in
// names are added next to the subsystem that defines them.

enum ObjectHandle_t : int
{
};

enum ImageResource_t : int
{
};

enum FontResource_t : int
{
};

enum SoundResource_t : int
{
};

enum GeneralResource_t : int
{
};

enum ColorResource_t : int
{
};

enum TextResource_t : int
{
};

enum GlobalProperty_t : int
{
};

enum DataPoolResource_t : int
{
};

enum AnimationHandle_t : int
{
};

// Built-in entries of each kind, the dummy included: a table index is ID + count - 1.
const unsigned int cuiNOFImageResources = 78;
const unsigned int cuiNOFFontResources = 3;
const unsigned int cuiNOFSoundResources = 1;
const unsigned int cuiNOFGeneralResources = 5;
const unsigned int cuiNOFColorResources = 1;
