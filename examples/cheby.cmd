' A Chebyshev low-pass filter of 5 poles, with 0.5 dB of ripple up to
' 1 kHz, sampled at 32 kHz: from the analog prototype to digital biquads,
' and their response. Units are kHz and ms. The design stays in CHEBY.DEV
' and CHEBY.PRM, for any list to use.
'
Analog prototype
  bqst
  5
    .DEV file to write
      str
      cheby
    kind
      str
      cheb
    poles
      num
      5
    ripple in dB
      num
      0.5
    1 / edge of the passband
      num
      1
Digital biquads
  bqad
  6
    .PRM file to write
      str
      cheby
    .DEV file to read
      str
      cheby
    bi for the bilinear transformation
      str
      bi
    symbol rate
      num
      1
    samples per symbol
      num
      32
    scale factor
      num
      1
'
' Measure the digital filter itself: the spectrum of its response to one
' impulse.
'
An impulse
  sig
  8
    output
      out

    kind
      str
      pulse
    length
      num
      4096
    amplitude
      num
      1
    first sample of the pulse
      num
      0
    width
      num
      1
    0 for I alone
      num
      0
    reset
      num
      1
Filter it
  iir
  5
    output
      out
      impulse
    input
      in

    load
      num
      1
    coefficient file
      str
      cheby
    clear the memory
      num
      1
To frequency
  fft
  3
    output
      out
      response
    input
      in

    forward
      num
      1
'
' Results. 4096 bins over 32 kHz are 128 bins per kHz.
'
Title
  titl
  3
    text
      str
      Chebyshev
    text
      str
      low-pass:
    text
      str
      kHz, dB, ms
Table up to the band edge
  prfd
  11
    input
      in
      response
    format
      str
      dbdelay
    bins per kHz
      num
      128
    frequency of bin 0
      num
      0
    1 for an axis from bin 0
      num
      1
    scale
      str
      fixed
    kHz from
      num
      0.75
    kHz to
      num
      1
    smoothing
      num
      0
    destination
      str
      file
    file
      str
      cheby
Title
  titl
  3
    text
      str
      Impulse
    text
      str
      response
    text
      str
      against ms
Impulse response
  pltd
  11
    input
      in
      impulse
    format
      str
      real
    samples per ms
      num
      32
    time of the first sample
      num
      0
    scale
      str
      fixed
    ms from
      num
      0
    ms to
      num
      10
    value from
      num
      -0.03
    value to
      num
      0.07
    window
      num
      1
    grid
      str
      grid
Title
  titl
  2
    text
      str
      Gain in dB
    text
      str
      against kHz
Gain
  plfd
  13
    input
      in
      response
    format
      str
      dbmag
    bins per kHz
      num
      128
    frequency of bin 0
      num
      0
    1 for an axis from bin 0
      num
      1
    scale
      str
      fixed
    kHz from
      num
      0
    kHz to
      num
      4
    value from
      num
      -80
    value to
      num
      20
    smoothing
      num
      0
    window
      num
      2
    grid
      str
      grid
Title
  titl
  2
    text
      str
      Passband
    text
      str
      ripple in dB
Passband
  plfd
  13
    input
      in
      response
    format
      str
      dbmag
    bins per kHz
      num
      128
    frequency of bin 0
      num
      0
    1 for an axis from bin 0
      num
      1
    scale
      str
      fixed
    kHz from
      num
      0
    kHz to
      num
      1.5
    value from
      num
      -0.8
    value to
      num
      0.2
    smoothing
      num
      0
    window
      num
      3
    grid
      str
      grid
Title
  titl
  2
    text
      str
      Group delay
    text
      str
      in ms
Group delay
  plfd
  13
    input
      in
      response
    format
      str
      delay
    bins per kHz
      num
      128
    frequency of bin 0
      num
      0
    1 for an axis from bin 0
      num
      1
    scale
      str
      fixed
    kHz from
      num
      0
    kHz to
      num
      2
    value from
      num
      0
    value to
      num
      2
    smoothing
      num
      0
    window
      num
      4
    grid
      str
      grid
